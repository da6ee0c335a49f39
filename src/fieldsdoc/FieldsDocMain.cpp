// Prints the field reference of the editor forms as Markdown, to the file
// named by the only argument or else to the standard output.

#include <fstream>
#include <iostream>

#include "FieldReference.h"

int main(int argc, char** argv)
{
    const std::string text = CFieldReference::Markdown();
    if (argc < 2) {
        std::cout << text;
        return std::cout ? 0 : 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << text;
    if (!out) {
        std::cerr << "outbrax-fields-doc: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
