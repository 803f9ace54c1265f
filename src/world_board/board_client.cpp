/*
 * Makes one blocking request for each call, POST and GET sharing the same path through `request`.
 * A failure to get any answer leaves the status at 0 with `error` set; an HTTP error status is
 * passed on with its body for the caller to judge.
 */
#include "world_board/board_client.h"

#if defined(MOONWARD_BOARD_HTTP)
#include <httplib.h>
#endif

namespace mw {

namespace {

// A POST when `json` is given, else a GET.
BoardAnswer request(const BoardAddress& address, const std::string& caFile, const std::string& path,
                    const std::string* json) {
    BoardAnswer answer;
#if defined(MOONWARD_BOARD_HTTP)
    // `readBoardAddress` strips the brackets from an IPv6 host, and they are needed again here to
    // keep its colons apart from the port's.
    const std::string host =
        address.host.find(':') != std::string::npos ? "[" + address.host + "]" : address.host;
    httplib::Client client((address.https ? "https://" : "http://") + host + ":" +
                           std::to_string(address.port));
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(20, 0);
    client.set_write_timeout(20, 0);
    if (address.https) {
        client.enable_server_certificate_verification(true);
        if (!caFile.empty()) client.set_ca_cert_path(caFile.c_str());
    }
    const std::string where = address.path + path;
    // The pointer decides, not the text: an empty body is still POSTed.
    const httplib::Result result =
        json ? client.Post(where.c_str(), *json, "application/json") : client.Get(where.c_str());
    if (!result) {
        answer.error = httplib::to_string(result.error());
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
#else
    (void)address;
    (void)caFile;
    (void)path;
    (void)json;
    answer.error = "this build sends nothing to the board";
#endif
    return answer;
}

}  // namespace

BoardAnswer postToBoard(const BoardAddress& address, const std::string& caFile, const std::string& path,
                        const std::string& json) {
    return request(address, caFile, path, &json);
}

BoardAnswer getFromBoard(const BoardAddress& address, const std::string& caFile, const std::string& path) {
    return request(address, caFile, path, nullptr);
}

}  // namespace mw
