// Access keys: a caption marks the character after a single '&' (a double
// '&&' stands for the sign itself).
#pragma once

#include <string>

namespace velmora::forms {

// The marked character in capitals, or 0 when the caption marks none.
char32_t AccessKeyOf(const std::string& caption);
// The capital of a Latin or Cyrillic letter; any other character as it is.
char32_t UpperCase(char32_t character);

}  // namespace velmora::forms
