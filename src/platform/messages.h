#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kovra {

/// The message callback that a program hands to the modules. A text that begins with a line feed starts a new
/// line; any other text replaces the last line, which is how progress is shown.
using ReportMessage = void (*)(const char* text);

/// Where messages go inside a module or a program; the texts follow the rules of `ReportMessage`.
using MessageSink = std::function<void(std::string_view text)>;

/// A sink that passes its texts to the callback, or drops them when there is none.
inline MessageSink SinkTo(ReportMessage callback) {
    if (callback == nullptr) return [](std::string_view) {};
    // The copy ends the text with a zero; its buffer is kept, so that a line at every step allocates nothing.
    return [callback, copy = std::string()](std::string_view text) mutable {
        copy.assign(text);
        callback(copy.c_str());
    };
}

}  // namespace kovra
