// cmlib::exception: the support library's error, a logic error whose own
// text is empty and whose message is kept apart.
#pragma once

#include <stdexcept>
#include <string>

namespace cmlib {

class exception : public std::logic_error {
public:
    explicit exception(const std::string& message);
    ~exception() override;
    const char* what() const noexcept override;
    virtual std::string message() const;
    [[noreturn]] virtual void rethrow() const;

private:
    std::string m_message;
};

}  // namespace cmlib
