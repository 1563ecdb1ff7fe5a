// The stand-in as a program (started and stopped twice, nothing left listening) and its clear
// refusals of bad options and accounts files.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/tools/vor-account-standin/StandInFixture.h"

// The C library's variable, handed to posix_spawn so that the program inherits the test's
// environment. It must be declared outside the namespaces below, or it would name a different
// variable.
extern char** environ;

namespace vortest {
namespace {

/// Whether something accepts connections on 127.0.0.1:port.
bool Listening(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    // Succeeds only if a listener is there; on a closed loopback port the connection is refused at
    // once.
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return connected;
}

/// The program with its standard output on a pipe.
class Program {
public:
    explicit Program(std::vector<std::string> args) {
        // The path serves twice: as the program to start and, by convention, as its first
        // argument.
        args.insert(args.begin(), VOR_STANDIN_BINARY);
        std::vector<char*> argv;
        // The pointers lead into the strings of `args`, so the vector must not change from here
        // until the program is spawned.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        // With O_CLOEXEC the program inherits neither end of the pipe as such. It keeps only the
        // copy made on its standard output, as dup2 does not carry the flag over.
        if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // posix_spawn returns an error number and may leave the pid unset, so -1 marks that there
        // is no process to end.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // With the parent's write end closed, the program holds the last one, so reading reports
        // the end of output once it has exited.
        out_ = out[0];
    }
    ~Program() {
        // Ends a program that a failed ASSERT left running. After Stop the process has been reaped
        // and its pid may belong to another one, so it must not be signalled again.
        if (pid_ > 0 && exit_ == -2) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }
    /// The next line of output, waiting up to 20 s (nullopt at its end).
    std::optional<std::string> Line() {
        // One read may bring part of a line or several lines at once; whatever follows the first
        // newline stays in buffer_ for the next call.
        while (buffer_.find('\n') == std::string::npos) {
            pollfd p{out_, POLLIN, 0};
            // Zero means the time ran out and a negative value an error. Both give nullopt, so a
            // hanging program fails the test and does not block it.
            if (::poll(&p, 1, 20000) <= 0) return std::nullopt;
            char chunk[256];
            const auto n = ::read(out_, chunk, sizeof(chunk));
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
        const auto end = buffer_.find('\n');
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
    }
    /// Sends `signal` (none: 0) and gives the exit code.
    int Stop(int signal) {
        // With 0 it only waits for the program to end by itself, as the tests of bad options do.
        if (signal != 0) ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // A program killed by the signal gives -1, so a result of 0 after SIGTERM means that it
        // caught the signal and exited in order.
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exit_;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    // -2 means not yet waited for; it differs from every exit code (0 to 255) and from the -1 for
    // death by a signal.
    int exit_ = -2;
    std::string buffer_;
};

class StandInProgramTest : public ::testing::Test {
protected:
    // Stepped while waiting, so that the web request can finish.
    engine::testing::HeadlessWorld world;
};

// The second run shows that the first left nothing behind that keeps the program from starting
// again.
TEST_F(StandInProgramTest, StartsAndStopsTwiceLeavingNothingListening) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Program standIn({"--accounts", kAccountsFile, "--token-lifetime", "90"});
        // The declarations are evaluated from left to right, so their order must match the order
        // of the printed lines: port, pin, CA file, control port.
        const auto port = standIn.Line(), pin = standIn.Line(), ca = standIn.Line(), control = standIn.Line();
        ASSERT_TRUE(port && pin && ca && control);
        // One leading byte and two coordinates of 32 bytes make 65 bytes, hence 130 digits.
        EXPECT_EQ(pin->size(), 130u);  // an uncompressed P-256 point, two digits a byte
        EXPECT_EQ(pin->find_first_not_of("0123456789ABCDEF"), std::string::npos);

        // A client pinned to the printed key, trusting the printed CA file.
        net::WebRequestDef def{.url = "https://127.0.0.1:" + *port + "/main/v2/oauth/token",
                               .method = net::Method::Post};
        def.caFile = *ca;
        def.certificateCheck = [want = *pin](std::span<const std::uint8_t> der) {
            auto key = net::CertificatePublicKeyHex(der);
            return key.ok() && key.value() == want;
        };
        net::WebForm form;
        for (auto [name, value] :
             {std::pair{"grant_type", "client_credentials"}, std::pair{"client_id", kClientId},
              std::pair{"client_secret", kClientSecret}})
            form.AddField(name, value);
        def.SetForm(form);
        auto request = net::WebRequest::Send(def);
        ASSERT_TRUE(StepUntil(world, [&] { return request->isDone(); }));
        ASSERT_EQ(request->responseCode(), 200) << request->error();
        // The 90 comes from the --token-lifetime option above, so the option reaches the grants.
        EXPECT_EQ(json::parse(request->text())["expires_in"], 90);

        // Stop returns only after the process has ended, so the checks below cannot run while it
        // is still shutting down.
        EXPECT_EQ(standIn.Stop(SIGTERM), 0);
        EXPECT_FALSE(Listening(std::stoi(*port)));
        EXPECT_FALSE(Listening(std::stoi(*control)));
        EXPECT_FALSE(std::filesystem::exists(*ca));
    }
}

TEST_F(StandInProgramTest, BadOptionsAndAccountsFilesAreClearErrors) {
    engine::testing::TempDir dir;
    Program missing({"--accounts", (dir.path() / "none.json").string()});
    EXPECT_EQ(missing.Stop(0), 105);  // CLI11: the file does not exist
    // Ports end at 65535.
    Program badPort({"--accounts", kAccountsFile, "--port", "70000"});
    EXPECT_NE(badPort.Stop(0), 0);

    const std::string client = R"("clients": [{"id": "c", "secret": "s"}])";
    // Left without its closing brace so that a row can append one more member, such as
    // "shoe_size", and then close the object.
    const std::string one = R"({"user_id": 1, "login": "a", "email": "a@b.test", "password": "p")";
    struct Case {
        std::string text;
        std::string message;
    };
    // Each text breaks a single rule. "2021-02-30 00:00:00" has the right pattern but names a day
    // that does not exist, so the calendar counts too.
    const Case cases[] = {
        {"not json", "is not JSON"},
        {R"({"accounts": []})", R"("clients" must be an array of at least one)"},
        {"{" + client + R"(, "acounts": []})", R"("acounts" is not a member of an accounts file)"},
        {"{" + client + "}", R"("accounts" must be an array)"},
        {"{" + client + R"(, "accounts": [{"login": "a"}]})",
         R"(accounts[0]: "user_id" must be a whole number)"},
        {"{" + client + R"(, "accounts": [)" + one + R"(, "email_valid": "yes"}]})",
         R"(accounts[0]: "email_valid" must be true, false or absent)"},
        {"{" + client + R"(, "accounts": [)" + one + R"(, "join_date": "2021-02-30 00:00:00"}]})",
         R"("join_date" must read "yyyy-MM-dd HH:mm:ss")"},
        {"{" + client + R"(, "accounts": [)" + one + R"(, "shoe_size": 9}]})",
         R"("shoe_size" is not a member of an account)"},
        {"{" + client + R"(, "accounts": [)" + one + "}, " + one + "}]}",
         R"(accounts[1]: "user_id" is used twice)"},
        {"{" + client + R"(, "accounts": [)" + one + R"(, "game_data": {"vor": {"K": 1}}}]})",
         R"("game_data" must map game ids to objects of texts)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = dir.path() / "accounts.json";
        // The temporary stream closes the file at the end of the statement, before the constructor
        // below reads it. Each round overwrites the text of the one before.
        std::ofstream(file) << c.text;
        try {
            // Start is never called: a bad file must already be refused on construction.
            vor::standin::AccountStandIn standIn({.accountsFile = file});
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The message has to open with the file's path, so that the reader knows which file to
            // correct.
            EXPECT_TRUE(std::string(e.what()).starts_with(file.string())) << e.what();
        }
    }
    // The accounts file is good here, so the exception must come from the options: a negative
    // lifetime, and one port for both services.
    for (auto options :
         {vor::standin::StandInOptions{.accountsFile = kAccountsFile, .tokenLifetimeSeconds = -1},
          vor::standin::StandInOptions{.accountsFile = kAccountsFile, .port = 4000, .controlPort = 4000}})
        EXPECT_THROW(vor::standin::AccountStandIn{options}, std::runtime_error);
}

}  // namespace
}  // namespace vortest
