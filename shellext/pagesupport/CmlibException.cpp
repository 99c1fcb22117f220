/*
 * Gives the text out only through message(), as what() returns an empty string.
 */
#include "CmlibException.h"

namespace cmlib {

exception::exception(const std::string& message) : std::logic_error(""), m_message(message) {}

exception::~exception() = default;

const char* exception::what() const noexcept
{
    return "";
}

std::string exception::message() const
{
    return m_message;
}

void exception::rethrow() const
{
    // Throws a copy typed as this class, so a derived class must override this to keep its own
    // type.
    throw *this;
}

}  // namespace cmlib
