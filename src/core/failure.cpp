/*
 * Builds the messages of the tool's failures. IoError keeps a numeric code and, unless given a
 * message, takes the fixed text for a listed code, or "I/O error" followed by the number.
 * ConversionError quotes the text that failed to convert.
 */
#include "core/failure.h"

#include <utility>

namespace vendral {

std::string IoError::MessageFor(int code) {
  switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
  }
}

IoError::IoError(int code) : Failure(MessageFor(code)), code_(code) {}

IoError::IoError(int code, std::string message) : Failure(std::move(message)), code_(code) {}

ConversionError::ConversionError(const std::string& text)
    : Failure("'" + text + "' is not a valid integer value") {}

}  // namespace vendral
