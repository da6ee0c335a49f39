#pragma once
// Area names are written into results files whose fields are separated by
// commas and semicolons; every name that names an area is cleaned of both.

#include <string>

std::string CleanAreaName(std::string name);
