/*
 * Turns the command line, the environment and an optional JSON file into one BackendSettings,
 * around a table in which each row knows how to parse and store its own text. LoadSettings
 * collects the flags, then applies file, environment and flags in that order over the defaults,
 * each overwriting the one before. Problems with values are gathered in the result's errors, so
 * one run reports them together. Rules that span several settings are checked once at the end. A
 * refused value may already be stored, so the settings are fit for use only when errors is empty.
 */
#include "backend/app/SettingsLoader.h"

#include "backend/api/HttpServer.h"
#include "backend/core/Json.h"
#include "backend/storage/StoreFactory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace sf::backend
{

namespace
{

// A shared server's guard against scripted farming. The first onboarding battle can be won in under 4 s, so a
// longer gap would refuse a real player's win. The embedded backend (one player on their own machine) leaves it off.
constexpr int kDefaultMinSecondsBetweenBattles = 3;
// A relative path, like the content folder below, so both are looked up from the process's working
// directory.
constexpr const char* kDefaultDatabase = "sqlite:saltfire-backend.db";
constexpr const char* kDefaultContent = "assets/backend";

// Applies a text value to the settings; returns the problem, empty when fine.
using Apply = std::function<std::string(BackendSettings&, const std::string&)>;

// One row of the settings table. The name serves as the flag after "--", as the key in the JSON
// file and, through EnvironmentName, as the end of the variable's name. Adding a row is enough to
// make a setting readable from all three and listed in the help.
struct SettingField
{
    const char* name;
    const char* help;
    Apply apply;
};

// Takes the text only if the whole of it is a number in range: "12x" stops from_chars before the
// end, while " 5", "+5" and a number too big for an int give an error code. `out` is written only
// on success, so a bad value leaves the earlier one in place.
std::string ParseInt(const std::string& text, int low, int high, int& out)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    {
        return "must be a whole number in " + std::to_string(low) + ".." + std::to_string(high);
    }
    out = value;
    return {};
}

// Knows four spellings, in lower case; "yes" or "True" is an error and leaves `out` as it was.
std::string ParseBool(const std::string& text, bool& out)
{
    if (text == "true" || text == "1")
    {
        out = true;
    }
    else if (text == "false" || text == "0")
    {
        out = false;
    }
    else
    {
        return "must be true or false";
    }
    return {};
}

// The member pointer and both bounds are captured by copy, so the closure can outlive this call.
// For worker-threads the text "0" gives "must be a whole number in 1..1024".
Apply IntField(int BackendSettings::*field, int low, int high)
{
    return [=](BackendSettings& s, const std::string& v) { return ParseInt(v, low, high, s.*field); };
}

// Stores the text as it is and reports no problem; whether a named file or folder exists is not
// looked at here.
Apply StringField(std::string BackendSettings::*field)
{
    return [=](BackendSettings& s, const std::string& v)
    {
        s.*field = v;
        return std::string();
    };
}

// Built on first use and not changed afterwards, so the pointers FindField hands out stay valid.
// The order of the rows is also the order of the environment pass and of the help text.
const std::vector<SettingField>& Fields()
{
    static const std::vector<SettingField> fields{
        {"listen", "HOST:PORT to listen on (port 0 picks a free one) [127.0.0.1:0]",
         [](BackendSettings& s, const std::string& v)
         {
             // The last colon splits host and port, so "::1:8080" gives host "::1" and port 8080.
             // An empty host is refused here, an empty port by ParseInt.
             const auto colon = v.rfind(':');
             if (colon == std::string::npos || colon == 0)
             {
                 return std::string("must be HOST:PORT");
             }
             s.listenHost = v.substr(0, colon);
             return ParseInt(v.substr(colon + 1), 0, 65535, s.listenPort);
         }},
        {"database",
         "sqlite:FILE or postgresql://... (the password may come from PGPASSWORD) [sqlite:saltfire-backend.db, in "
         "the folder it runs from]",
         [](BackendSettings& s, const std::string& v)
         {
             // Stored before the check, so a refused text stays in the settings and only the error
             // entry tells of it.
             s.database = v;
             return CheckDatabaseSetting(v);
         }},
        {"content", "folder of the backend content (title data, catalog, server records) [assets/backend]",
         StringField(&BackendSettings::contentDir)},
        {"title-id", "the 5-character title id clients must send at login [required]",
         [](BackendSettings& s, const std::string& v)
         {
             s.titleId = v;
             return v.size() == 5 ? std::string() : std::string("must be 5 characters");
         }},
        {"debug-rewards",
         "who may call DebugGiveUserRewards: off, developers or all (all: loopback listeners only) [off]",
         [](BackendSettings& s, const std::string& v)
         {
             // "all" passes here whatever the listener; its loopback condition waits for
             // LoadSettings, where the final host is known.
             if (v == "off")
             {
                 s.debugRewards = eDebugRewards::Off;
             }
             else if (v == "developers")
             {
                 s.debugRewards = eDebugRewards::Developers;
             }
             else if (v == "all")
             {
                 s.debugRewards = eDebugRewards::All;
             }
             else
             {
                 return std::string("must be off, developers or all");
             }
             return std::string();
         }},
        {"session-sliding-days", "days a session lives after its last use [7]",
         IntField(&BackendSettings::sessionSlidingDays, 1, 365)},
        {"session-max-days", "days a session lives at most [30]", IntField(&BackendSettings::sessionMaxDays, 1, 3650)},
        {"min-seconds-between-battles", "least seconds between two completed battles of a player, 0 = off [3]",
         IntField(&BackendSettings::minSecondsBetweenBattles, 0, 86400)},
        {"clamp-score-over-max",
         "pay a score above the battle's maximum as the maximum instead of refusing it with InvalidParameters [false]",
         [](BackendSettings& s, const std::string& v) { return ParseBool(v, s.clampScoreOverMax); }},
        {"custom-id-pepper", "secret key for hashing custom ids (set it once, never change it) [empty]",
         StringField(&BackendSettings::customIdPepper)},
        {"rng-seed", "fixed seed for reward rolls (tests only; loopback listeners only) [random]",
         [](BackendSettings& s, const std::string& v)
         {
             std::uint64_t seed = 0;
             // Parsed as an unsigned 64-bit number, so "-1" is refused while seeds beyond the int
             // range of ParseInt are accepted.
             const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), seed);
             if (error != std::errc() || end != v.data() + v.size())
             {
                 return std::string("must be a non-negative whole number");
             }
             s.rngSeed = seed;
             return std::string();
         }},
        {"allow-plain-http", "serve plain HTTP on a non-loopback address (private test networks only) [false]",
         [](BackendSettings& s, const std::string& v) { return ParseBool(v, s.allowPlainHttp); }},
        {"tls-cert", "TLS certificate file (PEM) [none]", StringField(&BackendSettings::tlsCertFile)},
        {"tls-key", "TLS private key file (PEM) [none]", StringField(&BackendSettings::tlsKeyFile)},
        {"login-rate-per-minute", "logins per minute per address, 0 = off [60]",
         IntField(&BackendSettings::loginRatePerMinute, 0, 1000000)},
        {"max-body-bytes", "largest request body [65536]",
         IntField(&BackendSettings::maxBodyBytes, 1024, 16 * 1024 * 1024)},
        {"worker-threads",
         "threads running requests; most of a request's time is waiting for its commit, so many are cheap [128]",
         IntField(&BackendSettings::workerThreads, 1, 1024)},
        {"trusted-proxies",
         "comma-separated addresses or CIDR ranges of load balancers whose X-Forwarded-For names the client [none]",
         [](BackendSettings& s, const std::string& v)
         {
             try
             {
                 // Parsed only to find a bad entry; the result is dropped and the text kept, since
                 // HttpServerOptions takes the list as text.
                 AddressRanges::Parse(v);
             }
             catch (const std::invalid_argument& error)
             {
                 return std::string(error.what());
             }
             s.trustedProxies = v;
             return std::string();
         }},
        {"max-connections-per-address", "open connections one client address may hold, 0 = no cap [128]",
         IntField(&BackendSettings::maxConnectionsPerAddress, 0, 1000000)},
        {"shutdown-grace-seconds", "on SIGTERM, how long requests already read get to finish [5]",
         IntField(&BackendSettings::shutdownGraceSeconds, 0, 600)},
        {"purge-interval-seconds", "how often expired sessions and request ids are deleted, 0 = never [3600]",
         IntField(&BackendSettings::purgeIntervalSeconds, 0, 86400 * 7)},
    };
    return fields;
}

// Exact, case-sensitive match; null for an unknown name, which the callers turn into an error.
// "config" is not in the table, so that key inside a settings file is refused as unknown and files
// cannot chain.
const SettingField* FindField(const std::string& name)
{
    const auto& fields = Fields();
    const auto found =
        std::find_if(fields.begin(), fields.end(), [&](const SettingField& f) { return name == f.name; });
    return found == fields.end() ? nullptr : &*found;
}

// For example "tls-cert" becomes SALTFIRE_BACKEND_TLS_CERT.
std::string EnvironmentName(const std::string& field)
{
    std::string name = "SALTFIRE_BACKEND_";
    for (const char c : field)
    {
        // toupper is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast to unsigned char.
        name += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

// Runs one row's parser and files its complaint under the place the value came from. Flags pass an
// empty source and show as "--worker-threads: ..."; the file passes "config worker-threads" and
// the environment the variable's name.
void ApplyOne(SettingsResult& result, const SettingField& field, const std::string& value, const std::string& source)
{
    if (std::string problem = field.apply(result.settings, value); !problem.empty())
    {
        // The value itself is never echoed: it may be a secret.
        const std::string where = source.empty() ? "--" + std::string(field.name) : source;
        result.errors.push_back(where + ": " + problem);
    }
}

// An unreadable file or one that is not an object adds a single error and changes no setting. An
// unknown key or bad value is reported and the remaining keys are still applied.
void ApplyFile(SettingsResult& result, const std::string& path)
{
    std::ifstream file(path);
    if (!file)
    {
        result.errors.push_back("config: cannot read " + path);
        return;
    }
    std::stringstream text;
    text << file.rdbuf();
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value for
    // the test below.
    const Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        result.errors.push_back("config: " + path + " is not a JSON object");
        return;
    }
    for (const auto& [key, value] : json.items())
    {
        const SettingField* field = FindField(key);
        if (!field)
        {
            result.errors.push_back("config: unknown setting \"" + key + "\"");
            continue;
        }
        // The rows parse text, so other JSON values go in as written: 64 becomes "64" and true
        // becomes "true". Strings take the other branch because dump() would keep their quotes.
        ApplyOne(result, *field, value.is_string() ? value.get<std::string>() : value.dump(), "config " + key);
    }
}

} // namespace

// With worker-threads 16 in the file, 32 in the environment and 64 as a flag, the result is 64.
// Each value still goes through its parser, so a bad one in the file is an error even when a flag
// replaces it. A null from `environment` means the variable is not set; an empty one counts as
// set.
SettingsResult LoadSettings(const std::vector<std::string>& arguments, const EnvironmentLookup& environment)
{
    SettingsResult result;
    result.settings.contentDir = kDefaultContent;
    result.settings.database = kDefaultDatabase;
    result.settings.minSecondsBetweenBattles = kDefaultMinSecondsBetweenBattles;

    // Flags are read first but applied last, so that they win over the file and the environment.
    std::vector<std::pair<const SettingField*, std::string>> flags;
    std::string configFile;
    // Read before the arguments so that a --config flag replaces it. Of several --config flags the
    // last counts, and just one file is read.
    if (const char* fromEnvironment = environment("SALTFIRE_BACKEND_CONFIG"))
    {
        configFile = fromEnvironment;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h")
        {
            result.helpRequested = true;
            continue;
        }
        if (!argument.starts_with("--"))
        {
            // Handed back to the caller in order, not treated as an error here.
            result.operands.push_back(argument);
            continue;
        }
        std::string name = argument.substr(2);
        std::string value;
        // Only the first '=' splits, so "--content=a=b" gives content the value "a=b".
        const auto equals = name.find('=');
        if (equals != std::string::npos)
        {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        else if (i + 1 < arguments.size())
        {
            // Takes the next argument whatever it looks like and skips it in the loop, so
            // "--listen --help" makes "--help" the value of listen. Boolean settings need a value
            // too, as in "--allow-plain-http true".
            value = arguments[++i];
        }
        else
        {
            result.errors.push_back("--" + name + " needs a value");
            continue;
        }
        if (name == "config")
        {
            configFile = value;
        }
        else if (const SettingField* field = FindField(name))
        {
            // Repeated flags are kept in the order given, so the last one wins when they are
            // applied.
            flags.emplace_back(field, value);
        }
        else
        {
            result.errors.push_back("unknown flag --" + name);
        }
    }
    if (!configFile.empty())
    {
        ApplyFile(result, configFile);
    }
    for (const SettingField& field : Fields())
    {
        if (const char* value = environment(EnvironmentName(field.name).c_str()))
        {
            ApplyOne(result, field, value, EnvironmentName(field.name));
        }
    }
    for (const auto& [field, value] : flags)
    {
        ApplyOne(result, *field, value, "");
    }

    BackendSettings& s = result.settings;
    // Tested on the merged result, as the two values may come from different sources: 60 sliding
    // days in the file pass if a flag raises the maximum to 90 and fail with a maximum of 30.
    if (s.sessionSlidingDays > s.sessionMaxDays)
    {
        result.errors.push_back("session-sliding-days: must not exceed session-max-days");
    }
    // True when exactly one of the two is set.
    if (s.tlsCertFile.empty() != s.tlsKeyFile.empty())
    {
        result.errors.push_back("tls-cert, tls-key: give both or neither");
    }
    const bool loopback = s.listenHost == "127.0.0.1" || s.listenHost == "localhost" || s.listenHost == "::1";
    if (!loopback && s.debugRewards == eDebugRewards::All)
    {
        result.errors.push_back("debug-rewards: all is only for a loopback listener (use developers on a shared "
                                "server)");
    }
    if (!loopback && s.rngSeed)
    {
        result.errors.push_back("rng-seed: a fixed seed makes rewards predictable; only for a loopback listener");
    }
    // Testing the certificate alone is enough, since one without its key has been reported above.
    if (!loopback && s.tlsCertFile.empty() && !s.allowPlainHttp)
    {
        result.errors.push_back("listen: a non-loopback address needs tls-cert and tls-key (or allow-plain-http on a "
                                "private test network)");
    }
    return result;
}

// Built from the table the loader uses, so a new row shows up by itself; --config is written out
// because it has no row.
std::string SettingsHelp()
{
    std::string help = "  --config FILE  JSON object of settings (keys as the flag names)\n";
    for (const SettingField& field : Fields())
    {
        help += "  --" + std::string(field.name) + "  " + field.help + "\n";
    }
    help += "Every setting can also come from the environment as SALTFIRE_BACKEND_<NAME> (e.g. "
            "SALTFIRE_BACKEND_DATABASE).\n";
    return help;
}

} // namespace sf::backend
