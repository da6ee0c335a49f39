/*
 * Checks CHostArray, an ordered list of hosts that writes each host's slot into one CHuman field
 * picked at construction: CellIndex or GroupListIndex. Hand-made sequences of Append, Remove and
 * InsertAfter are compared with expected orders, both before and after Normalize, for each field.
 * A differential run then drives two arrays of each kind at random against plain vectors. The
 * large-array tests bound time and memory. Hosts come from CTestHosts, and every host is named by
 * its index there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "HostArray.h"
#include "HostPool.h"

namespace {

using IndexField = std::int32_t CHuman::*;
// Index 0 is the cell field and 1 the group field; the differential run maps its kind numbers
// through this order.
constexpr IndexField BothFields[] = {&CHuman::CellIndex, &CHuman::GroupListIndex};

// Hosts 0..count-1, side by side in the process's host range as a run's
// hosts are: arrays hold hosts by their number there.
class CTestHosts {
public:
    // Reserve comes before New so that all count hosts are made in one reserved range; operator[],
    // begin() and end() index from the first host and so rely on the hosts following one another.
    explicit CTestHosts(int count)
    {
        Pool.Reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            CHuman* host = Pool.New(i);
            // Only the first host is kept; with count 0 First stays null, so begin() equals end()
            // and the range is empty.
            if (i == 0) First = host;
        }
        Count = static_cast<std::size_t>(count);
    }
    // There is no bounds check; i must be below size().
    CHuman& operator[](std::size_t i) { return First[i]; }
    const CHuman* data() const { return First; }
    std::size_t size() const { return Count; }
    CHuman* begin() { return First; }
    CHuman* end() { return First + Count; }

private:
    CHostPool Pool;
    CHuman* First = nullptr;
    std::size_t Count = 0;
};

// The hosts an array in order holds, read through Data().
std::vector<CHuman*> DataOf(const CHostArray& array)
{
    std::vector<CHuman*> hosts;
    // Data() entries go back through CHostArena::HostAt, so the result compares with the pointer
    // lists the tests build; the callers read it only after Normalize.
    for (int i = 0; i < array.Size(); ++i) hosts.push_back(CHostArena::HostAt(array.Data()[i]));
    return hosts;
}

// ForEach gives hosts in array order whether or not the array is normalized, so this is the order
// check used before Normalize too.
std::vector<CHuman*> InOrder(CHostArray& array)
{
    std::vector<CHuman*> hosts;
    array.ForEach([&](CHuman* host) { hosts.push_back(host); });
    return hosts;
}

// ---------------------------------------------------------------------------
// Small hand-made sequences. Each starts from hosts 0..Initial-1 appended in
// order; ops name hosts by index.

struct HandOp {
    enum Kind { Append, Remove, InsertAfter } Kind;
    int Host;
    // Only InsertAfter reads Anchor; Append and Remove leave it at -1.
    int Anchor = -1;
};

HandOp Add(int host) { return {HandOp::Append, host}; }
HandOp Del(int host) { return {HandOp::Remove, host}; }
// The anchor comes first here but goes into the third member, after the host.
HandOp After(int anchor, int host) { return {HandOp::InsertAfter, host, anchor}; }

struct HandCase {
    const char* Name;
    int Initial;
    std::vector<HandOp> Ops;
    std::vector<int> Expected;
    bool InOrderAfterwards;  // IsNormalized() before any Normalize() call
};

// Expected lists the order after the ops. For example, "insert twice after one host" runs After(1,
// 5), giving 0 1 5 2 3 4, and then After(1, 6), which puts 6 right behind 1 and so ahead of 5: 0 1
// 6 5 2 3 4.
const HandCase HandCases[] = {
    {"remove first", 5, {Del(0)}, {1, 2, 3, 4}, false},
    {"remove middle", 5, {Del(2)}, {0, 1, 3, 4}, false},
    {"remove last keeps order", 5, {Del(4)}, {0, 1, 2, 3}, true},
    {"remove last behind a hole", 5, {Del(1), Del(4)}, {0, 2, 3}, false},
    {"removing back to a hole closes it", 5, {Del(3), Del(4)}, {0, 1, 2}, true},
    {"remove all then append", 3, {Del(1), Del(0), Del(2), Add(5)}, {5}, true},
    {"insert after last host", 5, {After(4, 5)}, {0, 1, 2, 3, 4, 5}, true},
    {"insert after middle host", 5, {After(1, 5)}, {0, 1, 5, 2, 3, 4}, false},
    {"insert twice after one host", 5, {After(1, 5), After(1, 6)}, {0, 1, 6, 5, 2, 3, 4}, false},
    {"insert after chained host", 5, {After(1, 5), After(5, 6)}, {0, 1, 5, 6, 2, 3, 4}, false},
    {"insert inside a chain", 5, {After(1, 5), After(5, 6), After(5, 7)}, {0, 1, 5, 7, 6, 2, 3, 4}, false},
    {"remove chained host", 5, {After(1, 5), After(5, 6), Del(5)}, {0, 1, 6, 2, 3, 4}, false},
    {"remove the only chained host", 5, {After(1, 5), Del(5)}, {0, 1, 2, 3, 4}, true},
    {"remove anchor of chain", 5, {After(1, 5), After(5, 6), Del(1)}, {0, 5, 6, 2, 3, 4}, false},
    {"insert after chained host whose anchor left", 5, {After(1, 5), Del(1), After(5, 6)}, {0, 5, 6, 2, 3, 4}, false},
    {"insert after anchor-less chain's first slot", 5, {After(1, 5), Del(1), After(0, 6)}, {0, 6, 5, 2, 3, 4}, false},
    {"remove last host before a chain ends it", 5, {After(3, 5), Del(4)}, {0, 1, 2, 3, 5}, false},
    {"chain that ends the array leaves", 5, {After(3, 5), Del(4), Del(5)}, {0, 1, 2, 3}, true},
    {"insert after chained host at the end", 5, {After(3, 5), Del(4), After(5, 6)}, {0, 1, 2, 3, 5, 6}, false},
    {"append after removals", 5, {Del(1), Del(3), Add(5)}, {0, 2, 4, 5}, false},
    {"append behind a chain", 5, {After(2, 5), Add(6)}, {0, 1, 2, 5, 3, 4, 6}, false},
    {"build from empty", 0, {Add(0), Add(1), After(0, 2), After(2, 3)}, {0, 2, 3, 1}, false},
};

TEST(HostArray, HandCasesKeepVectorOrder)
{
    for (const IndexField field : BothFields) {
        // The array never holds a host through this other field, so the test expects it to stay -1
        // on every host to the end.
        const IndexField otherField = field == &CHuman::CellIndex ? &CHuman::GroupListIndex : &CHuman::CellIndex;
        for (const HandCase& c : HandCases) {
            SCOPED_TRACE(std::string(c.Name) + (field == &CHuman::CellIndex ? " (cell)" : " (group)"));
            // Fresh hosts for each case, so fields written by one case cannot carry into the next;
            // ten covers the highest host index used, which is 7.
            CTestHosts hosts(10);
            CHostArray array(field);
            for (int i = 0; i < c.Initial; ++i) array.Append(&hosts[i]);
            for (const HandOp& op : c.Ops) {
                if (op.Kind == HandOp::Append) array.Append(&hosts[op.Host]);
                if (op.Kind == HandOp::Remove) array.Remove(&hosts[op.Host]);
                if (op.Kind == HandOp::InsertAfter) array.InsertAfter(&hosts[op.Anchor], &hosts[op.Host]);
            }
            std::vector<CHuman*> expected;
            for (const int i : c.Expected) expected.push_back(&hosts[i]);

            // Checked straight after the ops, before any At or PositionOf query below.
            EXPECT_EQ(array.IsNormalized(), c.InOrderAfterwards);
            ASSERT_EQ(array.Size(), static_cast<int>(expected.size()));
            EXPECT_EQ(InOrder(array), expected);
            for (int q = 0; q < array.Size(); ++q) {
                EXPECT_EQ(array.At(q), expected[q]) << "position " << q;
                EXPECT_EQ(array.PositionOf(expected[q]), q) << "host " << expected[q]->Id();
            }
            // Every host is asked, including hosts never added and hosts removed.
            for (CHuman& host : hosts) {
                const bool held = std::find(expected.begin(), expected.end(), &host) != expected.end();
                EXPECT_EQ(array.Contains(&host), held) << "host " << host.Id();
            }

            array.Normalize();
            EXPECT_TRUE(array.IsNormalized());
            // After Normalize, a held host's field must give its place in expected, and every
            // other host must read -1.
            for (CHuman& host : hosts) {
                const auto found = std::find(expected.begin(), expected.end(), &host);
                if (found == expected.end()) {
                    EXPECT_EQ(host.*field, -1) << "host " << host.Id();
                } else {
                    EXPECT_EQ(array.PositionOf(&host), static_cast<int>(found - expected.begin())) << "host " << host.Id();
                }
                EXPECT_EQ(host.*otherField, -1) << "host " << host.Id();
            }
            // Data() is compared only now, once the array is in order.
            EXPECT_EQ(DataOf(array), expected);
        }
    }
}

// Hosts of another array of the same kind carry fields that look valid here.
TEST(HostArray, ContainsOnlyItsOwnHosts)
{
    // Both arrays use CellIndex, so host 2 carries a field value that would also be a valid slot
    // in first; Contains must still tell the two arrays apart.
    CTestHosts hosts(6);
    CHostArray first(&CHuman::CellIndex);
    CHostArray second(&CHuman::CellIndex);
    first.Append(&hosts[0]);
    first.Append(&hosts[1]);
    second.Append(&hosts[2]);
    second.Append(&hosts[3]);
    first.InsertAfter(&hosts[0], &hosts[4]);   // chained on slot 0 of first
    second.InsertAfter(&hosts[2], &hosts[5]);  // chained on slot 0 of second

    for (int i = 0; i < 6; ++i) {
        // Hosts 0, 1 and 4 went into first; 2, 3 and 5 went into second.
        const bool inFirst = i == 0 || i == 1 || i == 4;
        EXPECT_EQ(first.Contains(&hosts[i]), inFirst) << "host " << i;
        EXPECT_EQ(second.Contains(&hosts[i]), !inFirst) << "host " << i;
    }
}

TEST(HostArray, MovedArrayKeepsItsHostsAndSourceIsEmpty)
{
    CTestHosts hosts(5);
    CHostArray source(&CHuman::GroupListIndex);
    for (int i = 0; i < 4; ++i) source.Append(&hosts[i]);
    // Removing 1 and then inserting 4 after 0 gives the order 0 4 2 3.
    source.Remove(&hosts[1]);
    source.InsertAfter(&hosts[0], &hosts[4]);
    ASSERT_EQ(source.At(1), &hosts[4]);  // builds the position tree before the move

    CHostArray moved(std::move(source));
    // The moved-from array must read as empty and still take hosts, as checked at the end.
    EXPECT_TRUE(source.Empty());
    EXPECT_EQ(InOrder(source), std::vector<CHuman*>{});
    EXPECT_EQ(InOrder(moved), (std::vector<CHuman*>{&hosts[0], &hosts[4], &hosts[2], &hosts[3]}));
    EXPECT_EQ(moved.PositionOf(&hosts[3]), 3);

    CHostArray assigned(&CHuman::GroupListIndex);
    CTestHosts outsiders(1);
    CHuman& outsider = outsiders[0];
    assigned.Append(&outsider);
    // assigned held outsider before the assignment; the next line expects its field to be reset to
    // -1.
    assigned = std::move(moved);
    EXPECT_EQ(outsider.GroupListIndex, -1);
    // In the order 0 4 2 3, position 2 holds host 2.
    EXPECT_EQ(assigned.At(2), &hosts[2]);
    EXPECT_TRUE(moved.Empty());

    source.Append(&outsider);
    EXPECT_EQ(source.At(0), &outsider);
    EXPECT_EQ(source.Size(), 1);
}

// ---------------------------------------------------------------------------
// Differential run against plain vectors with erase and insert. Hosts sit in
// one cell array and one group array at a time; two arrays of each kind are
// worked on at random, so each array also meets hosts held by its sibling.

struct DifferentialRun {
    unsigned Seed;
    // 1.0 checks after every step; 0.0 checks positions only through the Query operation.
    double FullCheckChance;  // chance of checking every position after an operation
};

class HostArrayDifferential {
public:
    // With targets up to 320 and two arrays per kind, the targets alone stay under 900, but free
    // hosts can still run out, and Apply handles that.
    static constexpr int PoolSize = 900;
    static constexpr int ArraysPerKind = 2;
    static constexpr int Steps = 20000;

    explicit HostArrayDifferential(const DifferentialRun& run)
        : Rng(run.Seed), FullCheckChance(run.FullCheckChance), Pool(PoolSize)
    {
        for (int kind = 0; kind < 2; ++kind) {
            Owner[kind].assign(PoolSize, -1);
            for (CHuman& host : Pool) Free[kind].push_back(&host);
            // Arrays 0 and 1 use the cell field and arrays 2 and 3 the group field; at the start
            // every host is free for both kinds.
            for (int i = 0; i < ArraysPerKind; ++i) Arrays.push_back({CHostArray(BothFields[kind]), {}, kind});
        }
    }

    void Run()
    {
        for (int step = 0; step < Steps; ++step) {
            if (step % 500 == 0) {
                // Every 500 steps each array gets a new target size from 0 to 320, so arrays swing
                // between growing and shrinking.
                for (Tracked& t : Arrays) t.Target = Uniform(0, 320);
            }
            const int which = Uniform(0, static_cast<int>(Arrays.size()) - 1);
            const Operation op = PickOperation(Arrays[which]);
            SCOPED_TRACE("step " + std::to_string(step) + ", array " + std::to_string(which) + ", operation " +
                         std::to_string(static_cast<int>(op)));
            Apply(which, op);
            // A failed ASSERT inside a helper only returns from that helper, so the run checks
            // HasFatalFailure here to stop at the first broken step.
            if (testing::Test::HasFatalFailure()) return;
            CheckAgainstReference(which);
            if (testing::Test::HasFatalFailure()) return;
        }
    }

private:
    // The order matters: Apply treats Append through InsertAfterLastHost as adds, and
    // InsertAfterRandomHost through RemoveFirstHost as ops that need a non-empty array.
    enum class Operation {
        Append,
        InsertAfterRandomHost,
        InsertAfterLastInserted,
        InsertAfterLastHost,
        RemoveRandomHost,
        RemoveAtRandomPosition,
        RemoveLastHost,
        RemoveFirstHost,
        Query,
        Normalize,
        Clear,
    };

    // Reference is the expected order, Target the size this phase steers toward, and LastInserted
    // the anchor used to build chains of inserts.
    struct Tracked {
        CHostArray Array;
        std::vector<CHuman*> Reference;
        int Kind;
        int Target = 0;
        CHuman* LastInserted = nullptr;
    };

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Rng); }
    // Only valid for hosts of Pool, which sit one after another from Pool.data().
    int Index(CHuman* host) const { return static_cast<int>(host - Pool.data()); }
    IndexField FieldOf(const Tracked& t) const { return BothFields[t.Kind]; }

    Operation PickOperation(const Tracked& t)
    {
        const bool growing = static_cast<int>(t.Reference.size()) < t.Target;
        const int adds = growing ? 60 : 20;
        const int removes = growing ? 20 : 60;
        // The roll spans 100 values. While growing, 60 give adds, 20 give removes and 20 give the
        // rest; while shrinking, adds and removes swap weights. For example, roll 65 while growing
        // leaves 5 after the subtraction, which selects removeOps[5], RemoveFirstHost.
        int roll = Uniform(0, adds + removes + 20 - 1);
        if (roll < adds) {
            static constexpr Operation addOps[] = {Operation::Append, Operation::Append, Operation::InsertAfterRandomHost,
                                                   Operation::InsertAfterRandomHost, Operation::InsertAfterLastInserted,
                                                   Operation::InsertAfterLastHost};
            // Append and InsertAfterRandomHost each appear twice, so each is twice as likely as
            // the other two.
            return addOps[roll % 6];
        }
        roll -= adds;
        if (roll < removes) {
            static constexpr Operation removeOps[] = {Operation::RemoveRandomHost, Operation::RemoveRandomHost,
                                                      Operation::RemoveAtRandomPosition, Operation::RemoveAtRandomPosition,
                                                      Operation::RemoveLastHost, Operation::RemoveFirstHost};
            return removeOps[roll % 6];
        }
        roll -= removes;
        // Of the last 20 values, 0 gives Clear with chance 1 in 21 and Normalize otherwise, 1
        // gives Normalize, and 2 to 19 give Query.
        if (roll == 0 && Uniform(0, 20) == 0) return Operation::Clear;
        if (roll < 2) return Operation::Normalize;
        return Operation::Query;
    }

    CHuman* TakeFreeHost(int kind)
    {
        std::vector<CHuman*>& free = Free[kind];
        // Free must not be empty. The chosen host is swapped with the last one and popped, so
        // Free's order is not kept.
        const int i = Uniform(0, static_cast<int>(free.size()) - 1);
        CHuman* host = free[i];
        free[i] = free.back();
        free.pop_back();
        return host;
    }

    void Added(int which, CHuman* host)
    {
        Tracked& t = Arrays[which];
        // Owner records which array holds the host, so Contains can be checked for hosts of the
        // sibling array.
        Owner[t.Kind][Index(host)] = which;
        t.LastInserted = host;
    }

    void Removed(int which, int position)
    {
        Tracked& t = Arrays[which];
        CHuman* host = t.Reference[position];
        // ASSERT here only ends this helper; Run then sees the fatal failure and stops.
        ASSERT_TRUE(t.Array.Contains(host));
        t.Array.Remove(host);
        t.Reference.erase(t.Reference.begin() + position);
        EXPECT_EQ(host->*FieldOf(t), -1);
        EXPECT_FALSE(t.Array.Contains(host));
        Owner[t.Kind][Index(host)] = -1;
        Free[t.Kind].push_back(host);
    }

    void InsertAfter(int which, int anchorPosition)
    {
        Tracked& t = Arrays[which];
        CHuman* host = TakeFreeHost(t.Kind);
        t.Array.InsertAfter(t.Reference[anchorPosition], host);
        // The reference gets the host right behind its anchor, at anchorPosition + 1.
        t.Reference.insert(t.Reference.begin() + anchorPosition + 1, host);
        Added(which, host);
    }

    void Apply(int which, Operation op)
    {
        Tracked& t = Arrays[which];
        const int size = static_cast<int>(t.Reference.size());
        const bool canAdd = !Free[t.Kind].empty();
        // With no free host and nothing to remove, this step does nothing.
        if (!canAdd && size == 0) return;
        // Out of hosts to add or nothing to remove: turn into the opposite.
        if (!canAdd && op <= Operation::InsertAfterLastHost) op = Operation::RemoveRandomHost;
        // Here canAdd holds, so an insert or remove on an empty array becomes Append. Query,
        // Normalize and Clear still run on an empty array.
        if (size == 0 && op >= Operation::InsertAfterRandomHost && op <= Operation::RemoveFirstHost) op = Operation::Append;

        switch (op) {
        case Operation::Append: {
            CHuman* host = TakeFreeHost(t.Kind);
            t.Array.Append(host);
            t.Reference.push_back(host);
            Added(which, host);
            break;
        }
        case Operation::InsertAfterRandomHost:
            InsertAfter(which, Uniform(0, size - 1));
            break;
        case Operation::InsertAfterLastInserted: {
            const auto found = std::find(t.Reference.begin(), t.Reference.end(), t.LastInserted);
            // LastInserted may have been removed or cleared since it was added; then find fails
            // and a random anchor is used.
            InsertAfter(which, found != t.Reference.end() ? static_cast<int>(found - t.Reference.begin()) : Uniform(0, size - 1));
            break;
        }
        case Operation::InsertAfterLastHost:
            InsertAfter(which, size - 1);
            break;
        case Operation::RemoveRandomHost:
            Removed(which, Uniform(0, size - 1));
            break;
        case Operation::RemoveAtRandomPosition: {
            const int q = Uniform(0, size - 1);
            // The host at q is read through At before removing it, so lookup by position is tested
            // as well.
            ASSERT_EQ(t.Array.At(q), t.Reference[q]);
            Removed(which, q);
            break;
        }
        case Operation::RemoveLastHost:
            Removed(which, size - 1);
            break;
        case Operation::RemoveFirstHost:
            Removed(which, 0);
            break;
        case Operation::Query:
            if (size > 0) {
                const int q = Uniform(0, size - 1);
                EXPECT_EQ(t.Array.At(q), t.Reference[q]) << "position " << q;
                const int p = Uniform(0, size - 1);
                EXPECT_EQ(t.Array.PositionOf(t.Reference[p]), p);
            }
            break;
        case Operation::Normalize:
            t.Array.Normalize();
            EXPECT_TRUE(t.Array.IsNormalized());
            CheckPositionsFromFields(which);
            // Every free host of this kind must read -1, whichever array last held it.
            for (const CHuman* host : Free[t.Kind]) ASSERT_EQ(host->*FieldOf(t), -1) << "free host " << host->Id();
            ASSERT_EQ(DataOf(t.Array), t.Reference);
            break;
        case Operation::Clear:
            t.Array.Clear();
            // Clear must reset the field of every host it held; they all go back to the free list.
            for (CHuman* host : t.Reference) {
                ASSERT_EQ(host->*FieldOf(t), -1);
                Owner[t.Kind][Index(host)] = -1;
                Free[t.Kind].push_back(host);
            }
            t.Reference.clear();
            break;
        }
    }

    // In order, a position is read from the host's field alone.
    void CheckPositionsFromFields(int which)
    {
        Tracked& t = Arrays[which];
        for (std::size_t i = 0; i < t.Reference.size(); ++i) {
            ASSERT_GE(t.Reference[i]->*FieldOf(t), 0) << "host " << t.Reference[i]->Id();
            ASSERT_EQ(t.Array.PositionOf(t.Reference[i]), static_cast<int>(i)) << "host " << t.Reference[i]->Id();
        }
    }

    // Cheap checks after every operation; positions only now and then, so
    // that many changes also pile up before the array is next asked for one.
    void CheckAgainstReference(int which)
    {
        Tracked& t = Arrays[which];
        const int size = static_cast<int>(t.Reference.size());
        ASSERT_EQ(t.Array.Size(), size);
        ASSERT_EQ(t.Array.Empty(), size == 0);
        ASSERT_EQ(InOrder(t.Array), t.Reference);
        // When the array is in order, each field must give the position, as
        // CheckPositionsFromFields requires.
        if (t.Array.IsNormalized()) CheckPositionsFromFields(which);

        // The probe is drawn from the whole pool, so it is often held by the sibling array or by
        // no array; Contains must agree with Owner.
        CHuman* probe = &Pool[Uniform(0, PoolSize - 1)];
        ASSERT_EQ(t.Array.Contains(probe), Owner[t.Kind][Index(probe)] == which) << "host " << probe->Id();

        if (std::bernoulli_distribution(FullCheckChance)(Rng)) {
            for (int q = 0; q < size; ++q) {
                ASSERT_EQ(t.Array.At(q), t.Reference[q]) << "position " << q;
                ASSERT_EQ(t.Array.PositionOf(t.Reference[q]), q) << "position " << q;
            }
        }
    }

    std::mt19937 Rng;
    double FullCheckChance;
    CTestHosts Pool;
    std::deque<Tracked> Arrays;
    std::vector<CHuman*> Free[2];
    std::vector<int> Owner[2];  // per kind and host: index of the array holding it, or -1
};

TEST(HostArray, RandomOperationsMatchVectorWithEraseAndInsert)
{
    const DifferentialRun runs[] = {
        {1, 1.0},     // positions checked after every operation: tree always up to date
        {2, 0.02},    // long stretches of changes before the tree is built
        {3, 0.3},
        {4242, 0.0},  // positions only through the random queries
    };
    for (const DifferentialRun& run : runs) {
        SCOPED_TRACE("seed " + std::to_string(run.Seed));
        HostArrayDifferential(run).Run();
        if (HasFatalFailure()) return;
    }
}

// ---------------------------------------------------------------------------
// Large arrays: these finish in well under a second unless some operation
// costs in proportion to the array's size.

TEST(HostArray, RemovingAtRandomPositionsFromLargeArrayStaysFast)
{
    constexpr int count = 300000;
    CTestHosts hosts(count);
    CHostArray array(&CHuman::CellIndex);
    for (CHuman& host : hosts) array.Append(&host);

    std::mt19937 rng(7);
    int removed = 0;
    while (!array.Empty()) {
        const int q = std::uniform_int_distribution<int>(0, array.Size() - 1)(rng);
        CHuman* host = array.At(q);
        ASSERT_TRUE(array.Contains(host));
        // Checked before each removal, so PositionOf is also tried on an array full of holes.
        ASSERT_EQ(array.PositionOf(host), q);
        array.Remove(host);
        ASSERT_EQ(host->CellIndex, -1);
        ++removed;
    }
    EXPECT_EQ(removed, count);
    // Normalize on an empty array must leave it empty.
    array.Normalize();
    EXPECT_EQ(array.Size(), 0);
}

TEST(HostArray, RemovingLargeArrayFromTheFrontStaysFast)
{
    constexpr int count = 300000;
    CTestHosts hosts(count);
    CHostArray array(&CHuman::GroupListIndex);
    for (CHuman& host : hosts) array.Append(&host);

    // Removes every host but the last, checking the front host every 1000 removals.
    for (int i = 0; i + 1 < count; ++i) {
        array.Remove(&hosts[i]);
        if (i % 1000 == 0) {
            ASSERT_EQ(array.At(0), &hosts[i + 1]);
        }
    }
    array.Normalize();
    ASSERT_EQ(array.Size(), 1);
    // After Normalize the one host left sits at position 0, and removed hosts read -1.
    EXPECT_EQ(hosts[count - 1].GroupListIndex, 0);
    EXPECT_EQ(hosts[0].GroupListIndex, -1);
}

// Closing up empty slots at the front leaves the fields of the hosts that
// move forward as they are, up to a limit on how far; past it every field is
// written afresh. Either way positions, removals and inserts stay right.
TEST(HostArray, HolesAtTheFrontClosedUpRoundAfterRoundKeepPositions)
{
    const struct {
        const char* Name;
        int Count;
        std::vector<int> Leads; // hosts taken from the front before each round's Normalize
    } cases[] = {
        {"a small cell, a few at a time", 6, {2, 1, 1}},
        {"a large array, past the limit on the third round", 100000, {30000, 30000, 30000}},
        {"all but a few at once, past the limit", 70000, {69990}},
    };
    // For the small case, round one removes hosts 0 and 1, leaving 2 3 4 5. Its middle host, host
    // 4, is then removed, and host 0 goes in after host 2, giving 2 0 3 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CTestHosts hosts(c.Count);
        CHostArray array(&CHuman::CellIndex);
        std::vector<CHuman*> reference;
        for (CHuman& host : hosts) {
            array.Append(&host);
            reference.push_back(&host);
        }
        for (const int lead : c.Leads) {
            // Copied before the erase, because freed.front() is put back in later.
            std::vector<CHuman*> freed(reference.begin(), reference.begin() + lead);
            for (CHuman* host : freed) array.Remove(host);
            reference.erase(reference.begin(), reference.begin() + lead);
            array.Normalize();
            ASSERT_TRUE(array.IsNormalized());
            for (std::size_t i = 0; i < reference.size(); ++i) {
                ASSERT_EQ(array.PositionOf(reference[i]), static_cast<int>(i));
            }
            // The fields left as they were still find each host's slot.
            CHuman* middle = reference[reference.size() / 2];
            array.Remove(middle);
            reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(reference.size() / 2));
            EXPECT_FALSE(array.Contains(middle));
            array.InsertAfter(reference.front(), freed.front());
            reference.insert(reference.begin() + 1, freed.front());
            ASSERT_EQ(InOrder(array), reference);
            array.Normalize();
            ASSERT_EQ(DataOf(array), reference);
            for (std::size_t i = 0; i < reference.size(); ++i) {
                ASSERT_EQ(array.PositionOf(reference[i]), static_cast<int>(i));
            }
        }
    }
}

TEST(HostArray, ManyInsertsAfterOneHostStayFast)
{
    constexpr int base = 10;
    constexpr int inserted = 100000;
    CTestHosts hosts(base + inserted);
    CHostArray array(&CHuman::CellIndex);
    for (int i = 0; i < base; ++i) array.Append(&hosts[i]);
    for (int i = base; i < base + inserted; ++i) array.InsertAfter(&hosts[0], &hosts[i]);

    // Each insert lands directly after host 0, so they appear newest first.
    std::vector<CHuman*> expected{&hosts[0]};
    for (int i = base + inserted - 1; i >= base; --i) expected.push_back(&hosts[i]);
    for (int i = 1; i < base; ++i) expected.push_back(&hosts[i]);
    EXPECT_EQ(InOrder(array), expected);
    // Host 5 began at position 5, and all the inserted hosts now sit ahead of it.
    EXPECT_EQ(array.PositionOf(&hosts[5]), inserted + 5);
    // Position 0 holds host 0, and positions 1 up to inserted hold the inserted hosts newest
    // first, so the last of these is host base, the first one inserted.
    EXPECT_EQ(array.At(inserted), &hosts[base]);
}

TEST(HostArray, NormalizedArrayHoldsAboutOnePointerPerHost)
{
    constexpr int count = 100000;
    CTestHosts hosts(count);
    CHostArray array(&CHuman::CellIndex);
    for (CHuman& host : hosts) array.Append(&host);
    // Removing the even hosts leaves the odd ones; putting host 0 after host 1 gives 1 0 3 5 and
    // so on, 50001 hosts in all.
    for (int i = 0; i < count; i += 2) array.Remove(&hosts[i]);
    array.InsertAfter(&hosts[1], &hosts[0]);
    // From position 2 on, position k holds host 2k-1, so position 25000 holds host 49999.
    ASSERT_EQ(array.At(count / 4), &hosts[count / 2 - 1]);  // builds the position tree

    array.Normalize();
    ASSERT_EQ(array.Size(), count / 2 + 1);
    // The bound allows a quarter more than one pointer per host, plus 1024 bytes: 500010 + 1024
    // bytes for 50001 hosts with 8-byte pointers.
    EXPECT_LE(array.MemoryBytes(), sizeof(CHuman*) * array.Size() * 5 / 4 + 1024);
}

}  // namespace
