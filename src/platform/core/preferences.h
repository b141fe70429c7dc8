#pragma once

#include <string>

/// The player's settings, kept in the data folder. A key that holds another type reads as its fallback.
namespace vornic::Preferences {

int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = "");

void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);

bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);

/// Writes the file if anything changed since it was last written. A failure is logged once, and the next save tries
/// again.
void Save();

}  // namespace vornic::Preferences
