#pragma once
// IOUtility: text and JSON file helpers. Write and read errors reach the caller as exceptions
// (`std::runtime_error`, `FileNotFoundError`), except the JSON reader's, which are logged.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Tools/QorDebug.h"

class FileNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IOUtility {
public:
    /// Creates the folder when missing; appends or replaces. Throws std::invalid_argument("filepath")
    /// for an empty path and std::runtime_error when the write fails.
    static void WriteToFile(const std::string& content, const std::string& filepath, bool append);
    /// Throws FileNotFoundError("<path> not found.") for a missing file.
    static std::string ReadAllFromFile(const std::string& filepath);
    static bool FileExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    static std::string Combine(const std::string& path1, const std::string& path2);
    static std::string GetFilename(const std::string& filepath);
    static void RenameFile(const std::string& originalFilePath, const std::string& newFilePath);
    static void DeleteFile(const std::string& filePath);
    static void CopyFile(const std::string& filePath, const std::string& newFilePath);
    static std::vector<std::string> GetFiles(const std::string& directoryPath, const std::string& searchPattern);

    /// Throws FileNotFoundError for a missing file; a read or parse error is logged and gives nullopt.
    template <class T>
    static std::optional<T> ReadJsonFromFile(const std::string& filepath) {
        if (!FileExists(filepath)) throw FileNotFoundError(filepath + " not found.");
        try {
            return nlohmann::json::parse(ReadAllFromFile(filepath)).get<T>();
        } catch (const std::exception& e) {
            QorDebug::LogError(e.what());
            return std::nullopt;
        }
    }
    template <class T>
    static void WriteJsonToFile(const T& obj, const std::string& filepath, bool /*prettyPrint*/, bool append) {
        WriteToFile(nlohmann::json(obj).dump(), filepath, append);
    }
};
