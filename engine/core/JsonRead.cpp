/*
 * Measures how deeply JSON text is nested before a parser sees it, and words the warnings that the
 * header's typed readers give.
 */
#include "engine/core/JsonRead.h"

#include "engine/core/Log.h"

namespace engine {

bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and expose its brackets to the count.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > maxDepth) return false;
                break;
            case ']':
            case '}':
                // Stray closers cannot bank extra depth: with a limit of 1, "]][[" is still
                // refused at the last bracket.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

void JsonSource::Problem(std::string_view member, std::string_view problem, std::string_view outcome) const {
    Log::Warning(name + ": member '" + std::string(member) + "' " + std::string(problem) + "; " + std::string(outcome));
}

void JsonSource::Problem(std::string_view problem, std::string_view outcome) const {
    Log::Warning(name + ": " + std::string(problem) + "; " + std::string(outcome));
}

}  // namespace engine
