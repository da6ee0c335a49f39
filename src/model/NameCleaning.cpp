/*
 * Replaces every comma and semicolon in an area name with a space.
 */
#include "NameCleaning.h"

std::string CleanAreaName(std::string name)
{
    for (char& c : name) {
        if (c == ',' || c == ';') c = ' ';
    }
    return name;
}
