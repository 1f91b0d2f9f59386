/*
 * Turns the checked join address and the optional name into the settings a client connects with.
 */
#include "app/CommandLine.h"
#include "app/online/OnlineMatch.h"

// The command line checked HOST:PORT already.
ClientOptions ClientOptionsOf(const Options& options) {
    ClientOptions client;
    // Splits at the last colon, so a host with colons of its own keeps them: a:b:7000 gives host
    // a:b and port 7000.
    const std::size_t colon = options.join->rfind(':');
    client.host = options.join->substr(0, colon);
    client.port = static_cast<std::uint16_t>(std::stoi(options.join->substr(colon + 1)));
    client.name = options.name.value_or("");
    client.gameVersion = NC_VERSION;
    return client;
}
