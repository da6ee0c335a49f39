#pragma once
// The cells of a multi-cell location entry as a list of pointers, read
// straight from where the entry stores its cells side by side: a large
// location holds hundreds of thousands of cells, and an array of pointers
// to them kept besides would cost a pointer per cell for the whole run.
//
// Cell is CLocationCell or const CLocationCell. A list is valid for as long
// as its entry keeps its cells (from Prepare() on, for the whole run).

#include <cstddef>
#include <iterator>
#include <stdexcept>

template <class Cell>
class CCellList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Cell*;
        using difference_type = std::ptrdiff_t;
        using pointer = Cell* const*;
        using reference = Cell*;

        Iterator() = default;
        explicit Iterator(Cell* at) : At(at) {}
        Cell* operator*() const { return At; }
        Iterator& operator++()
        {
            ++At;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++At;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        Cell* At = nullptr;
    };

    CCellList() = default;
    // The cells of a vector of cells.
    template <class Storage>
    explicit CCellList(Storage& storage) : First(storage.data()), Count(storage.size())
    {
    }

    std::size_t size() const { return Count; }
    bool empty() const { return Count == 0; }
    Cell* operator[](std::size_t cell) const { return First + cell; }
    Cell* at(std::size_t cell) const
    {
        if (cell >= Count) throw std::out_of_range("no such cell");
        return First + cell;
    }
    Iterator begin() const { return Iterator(First); }
    Iterator end() const { return Iterator(First + Count); }

private:
    Cell* First = nullptr;
    std::size_t Count = 0;
};
