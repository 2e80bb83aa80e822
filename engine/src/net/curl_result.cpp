/*
 * Folds libcurl's many result codes into the few outcomes that callers of the HTTP client tell
 * apart.
 */
#include "curl_http_client.h"

namespace obb {

HttpResult http_result_from_curl(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      // This speaks of the transfer, not the HTTP status: a 404 page that arrives whole is Success
      // with status 404.
      return HttpResult::Success;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_INTERFACE_FAILED:
      return HttpResult::CantConnect;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_WEIRD_SERVER_REPLY:
      return HttpResult::NoResponse;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
      return HttpResult::TlsFailed;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpResult::Timeout;
    case CURLE_TOO_MANY_REDIRECTS:
      return HttpResult::TooManyRedirects;
    // A body over its size limit also ends with this code, but collect_finished() reports that
    // case as BodyTooLarge without asking here.
    case CURLE_WRITE_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
      return HttpResult::BodyFailed;
    // Codes not listed above end here, so a code added by a newer libcurl still gets a result.
    default:
      return HttpResult::Failed;
  }
}

}  // namespace obb
