#pragma once

#include <string>

// The world table's board of games begun on an opened map: "map-" and the
// lowercase hex SHA-256 of the map file's bytes.
std::string MapBoard(const std::string& mapBytes);
