/*
 * Looks a setting up in an INI-style text file named by an environment variable and copies the
 * value, or the caller's default, into a fixed buffer. The file is opened and scanned from the top
 * at each lookup, so nothing is cached between calls.
 */
#include "platform/profile.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace {

std::string trimmed(const std::string& text) {
  const char* spaces = " \t\r\n";
  size_t first = text.find_first_not_of(spaces);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(spaces);
  return text.substr(first, last - first + 1);
}

// Strips one matching pair: 'a b' in quotes gives a b, while a lone quote has size 1 and stays.
std::string unquoted(const std::string& value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

bool sameName(const std::string& name, LPCSTR wanted) {
  return strcasecmp(name.c_str(), wanted) == 0;
}

// The first matching key wins. A file that cannot be opened makes getline fail at once and so
// counts as having no value.
std::optional<std::string> profileValue(LPCSTR section, LPCSTR key) {
  const char* path = std::getenv(kProfileFileVariable);
  if (path == nullptr || *path == '\0') return std::nullopt;
  std::ifstream file(path);
  std::string line;
  bool inSection = false;
  while (std::getline(file, line)) {
    std::string text = trimmed(line);
    if (text.empty() || text[0] == ';') continue;
    if (text[0] == '[') {
      // A header without its closing bracket ends the current section, so the keys below it are
      // skipped.
      size_t close = text.find(']');
      inSection =
          close != std::string::npos && sameName(trimmed(text.substr(1, close - 1)), section);
      continue;
    }
    size_t equals = text.find('=');
    if (!inSection || equals == std::string::npos) continue;
    if (sameName(trimmed(text.substr(0, equals)), key)) {
      return unquoted(trimmed(text.substr(equals + 1)));
    }
  }
  return std::nullopt;
}

}  // namespace

int16_t GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR returned,
                         int16_t size) {
  if (returned == nullptr || size < 1) return 0;
  std::optional<std::string> value;
  if (section != nullptr && key != nullptr) value = profileValue(section, key);
  // A key present with an empty value still beats the default.
  const char* text = value ? value->c_str() : (defaultText != nullptr ? defaultText : "");
  size_t length = std::min<size_t>(std::strlen(text), static_cast<size_t>(size - 1));
  std::memcpy(returned, text, length);
  returned[length] = '\0';
  return static_cast<int16_t>(length);
}
