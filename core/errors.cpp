/*
 * Builds the conversion error's message by quoting the rejected text.
 */
#include "core/errors.h"

namespace lctune::core {

// The text goes in unchanged, so "1 000" gives "'1 000' is not a valid floating point value".
ConversionError::ConversionError(const std::string& text)
    : CalcError("'" + text + "' is not a valid floating point value") {}

}  // namespace lctune::core
