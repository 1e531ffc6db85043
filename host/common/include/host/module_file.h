// What a module file carries besides its code: the version block, read from the file itself.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

using VersionEntries = std::vector<std::pair<std::string, std::string>>;

// The version block's entries in file order, or nothing (with the reason) when the file has none.
std::optional<VersionEntries> readVersionBlock(const std::string& path, std::string& error);
