#include "addon/uxcurl.h"

#include "framework/QxExceptions.h"

#include <mutex>

namespace Qx::Qxu::Internal {

CurlEasy QxCurlEasy()
{
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CurlEasy curl(curl_easy_init());
    if (!curl)
        throw EQxError(QStringLiteral("Impossibile preparare la connessione di rete (libreria di comunicazione non disponibile)."));
    return curl;
}

QString QxCurlReason(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("nome del server sconosciuto");
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("nome del server proxy sconosciuto");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("impossibile collegarsi al server (indirizzo o porta errati, o server spento)");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("il server non risponde (tempo scaduto)");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("accesso rifiutato dal server: nome utente o password errati");
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("il server ha chiuso la connessione prima della fine");
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("risposta del server non valida");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("il server non offre la connessione protetta (STARTTLS) richiesta");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("connessione protetta non riuscita");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("il certificato del server non è valido o non è riconosciuto");
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("indirizzo non valido");
    case CURLE_SEND_FAIL_REWIND:
    case CURLE_READ_ERROR:
        return QStringLiteral("impossibile leggere i dati da inviare");
    default:
        return QStringLiteral("errore di comunicazione (%1)").arg(QString::fromUtf8(curl_easy_strerror(code)));
    }
}

} // namespace Qx::Qxu::Internal
