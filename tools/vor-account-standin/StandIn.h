#pragma once
// The local account-service stand-in: the token endpoint, the REST API, the cloud identity (the
// account service's request and the identity service's credentials call) and the account site,
// on one HTTPS listener on 127.0.0.1, with faults on demand through a plain-HTTP control port on
// 127.0.0.1 and a record of every request. A test and development tool; never part of vor.
//
//   AccountStandIn standIn({.accountsFile = "accounts.json", .recordFile = "record.jsonl"});
//   standIn.Start();
//   def.url = standIn.base() + "/main/v2/oauth/token";  // pinned to standIn.pin(), standIn.caFile()

#include <filesystem>
#include <memory>
#include <string>

namespace vor::standin {

struct Service;

struct StandInOptions {
    std::filesystem::path accountsFile;
    std::filesystem::path recordFile;  ///< empty: no record
    int port = 0;                      ///< 0: any free port
    int controlPort = 0;               ///< 0: any free port
    int tokenLifetimeSeconds = 3600;   ///< of access and identity tokens
};

class AccountStandIn {
public:
    /// Reads the accounts file and checks the options; throws std::runtime_error saying what is wrong.
    explicit AccountStandIn(StandInOptions options);
    ~AccountStandIn();  ///< stops
    AccountStandIn(const AccountStandIn&) = delete;
    AccountStandIn& operator=(const AccountStandIn&) = delete;

    /// Makes the key and certificates, binds both ports on 127.0.0.1 and serves on threads of its
    /// own. Throws std::runtime_error when a port cannot be bound.
    void Start();
    /// Releases hanging replies, stops both listeners and removes the certificate files.
    void Stop();

    int port() const;
    int controlPort() const;
    /// "https://127.0.0.1:<port>"
    std::string base() const;
    /// The served key's pin text (upper-case hexadecimal of the certificate's public key).
    const std::string& pin() const;
    /// PEM file trusting the served certificate (and the mismatching one of the control port's fault).
    const std::filesystem::path& caFile() const;

private:
    std::unique_ptr<Service> service_;
};

}  // namespace vor::standin
