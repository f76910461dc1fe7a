#pragma once

#include <string>

namespace framework {

// Keeps the texts of one native dialog and makes its bridge object with them.
class NativePopupFactory {
public:
    NativePopupFactory(std::string title, std::string message, std::string granted, std::string denied);

    void Initialize();

private:
    std::string _title;
    std::string _message;
    std::string _granted;
    std::string _denied;
};

} // namespace framework
