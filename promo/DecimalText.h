#pragma once

#include <string>

// The whole number a text starts with, read the usual way: leading blanks, an optional sign, then
// decimal digits; no digits read as 0, and a number too large for an int is clamped to its range.
int readLeadingInteger(const std::string& text);
