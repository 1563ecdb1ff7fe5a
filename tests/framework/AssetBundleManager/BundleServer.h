#pragma once
// A bundle server for tests: packs a content folder into the server layout
// (<root>/AssetBundles/<version>/Linux/...) and serves it on 127.0.0.1 under "/AssetBundles/",
// with a fault per bundle (a status, a cut-off or replaced body, no answer at all). It records
// every request. The end-to-end tests serve the sample bundles with it too.

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundles/ContentPacker.h"
#include "engine/core/Files.h"
#include "tests/engine/net/LoopbackServer.h"

namespace vortest {

enum class Fault { None, NotFound, ServerError, Truncated, Replaced, NeverAnswers };

/// Writes files (path relative to `dir` -> text) into a content folder.
inline void WriteContent(const std::filesystem::path& dir, const std::map<std::string, std::string>& files) {
    for (const auto& [path, text] : files) {
        if (auto ok = engine::files::WriteFileAtomic(dir / path, text); !ok) throw std::runtime_error(ok.error().message);
    }
}

/// Packs `content` into `serverRoot`/AssetBundles as version `version`.
inline engine::bundles::PackResult Pack(const std::filesystem::path& content, const std::filesystem::path& serverRoot,
                                        const std::string& version) {
    engine::bundles::PackOptions options;
    options.contentDir = content;
    options.outDir = serverRoot / "AssetBundles";
    options.version = version;
    auto packed = engine::bundles::PackContent(options);
    if (!packed) throw std::runtime_error(packed.error().message);
    return std::move(packed).value();
}

class BundleServer {
public:
    /// Serves the folder that holds "AssetBundles" (its contents are read at each request).
    explicit BundleServer(std::filesystem::path serverRoot) : root_(std::move(serverRoot)) {
        server_.http().Get(R"(/AssetBundles/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            Serve(req.matches[1], req, res);
        });
        server_.Start();
    }

    /// "http://127.0.0.1:<port>/AssetBundles/": the base address the game is given.
    std::string base() const { return server_.url("/AssetBundles/"); }
    void SetRoot(std::filesystem::path root) {
        std::lock_guard lock(mutex_);
        root_ = std::move(root);
    }
    /// The fault of requests whose path ends in "/" + `bundleName` (the platform name for the
    /// manifest bundle); `replacement` is the body of Fault::Replaced.
    void SetFault(const std::string& bundleName, Fault fault, std::string replacement = {}) {
        std::lock_guard lock(mutex_);
        faults_[bundleName] = {fault, std::move(replacement)};
    }
    void ClearFaults() {
        std::lock_guard lock(mutex_);
        faults_.clear();
    }
    /// Every request target ("/AssetBundles/0.1.0/Linux/Linux?nocache=…") in arrival order.
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    /// Lets the hanging handlers answer (the server's stop waits for them).
    void Release() { server_.Release(); }

private:
    struct FaultRule {
        Fault fault = Fault::None;
        std::string replacement;
    };

    void Serve(const std::string& relative, const httplib::Request& req, httplib::Response& res) {
        FaultRule rule;
        std::filesystem::path file;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(req.target);
            for (const auto& [name, f] : faults_)
                if (relative == name || relative.ends_with("/" + name)) rule = f;
            file = root_ / "AssetBundles" / relative;
        }
        if (relative.find("..") != std::string::npos) {
            res.status = 400;
            return;
        }
        switch (rule.fault) {
            case Fault::NotFound:
                res.status = 404;
                return;
            case Fault::ServerError:
                res.status = 500;
                res.set_content("<html>server error</html>", "text/html");
                return;
            case Fault::NeverAnswers:
                server_.WaitForRelease();
                res.status = 504;
                return;
            case Fault::Replaced:
                res.set_content(rule.replacement, "application/octet-stream");
                return;
            default:
                break;
        }
        auto bytes = engine::files::ReadText(file);
        if (!bytes) {
            res.status = 404;
            return;
        }
        std::string body = std::move(bytes).value();
        if (rule.fault == Fault::Truncated) body.resize(body.size() / 2);
        res.set_content(body, "application/octet-stream");
    }

    mutable std::mutex mutex_;
    std::filesystem::path root_;
    std::map<std::string, FaultRule> faults_;
    std::vector<std::string> requests_;
    LoopbackServer server_;  // last: it stops (and its handlers end) before the rest goes
};

}  // namespace vortest
