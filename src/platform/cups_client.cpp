#include "platform/cups_client.h"

#include <cups/cups.h>
#include <pthread.h>
#include <signal.h>

#include <ctime>

namespace quillon {

namespace {

// libcups writes on its socket without MSG_NOSIGNAL and counts on SIGPIPE being ignored,
// which it sets up once, when it starts; should anything have put the default back since,
// a scheduler going away mid-job would end the program. SIGPIPE is held back in this
// thread while we talk to the scheduler, and one that came is taken off again, so the
// process-wide handlers stay as they are.
class SigpipeHeld {
public:
    SigpipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        was_pending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~SigpipeHeld() {
        if (!was_pending_) {
            const timespec none{0, 0};
            while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t previous_{};
    bool was_pending_ = false;
};

// A scheduler that wants a password gets none: asking on the terminal would break the
// screen, and a shop queue that needs one is set up for the user beforehand.
const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

class Connection {
public:
    explicit Connection(int timeout_ms) {
        cupsSetPasswordCB2(no_password, nullptr);
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeout_ms,
                             nullptr);
        if (http_ != nullptr) httpSetTimeout(http_, timeout_ms / 1000.0, nullptr, nullptr);
    }
    ~Connection() { close(); }
    void close() {
        if (http_ != nullptr) httpClose(http_);
        http_ = nullptr;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    http_t* get() const { return http_; }

private:
    http_t* http_ = nullptr;
};

}  // namespace

CupsQueueState cups_queue_state(const std::string& queue, int timeout_ms) {
    SigpipeHeld held;
    CupsQueueState state;
    Connection http(timeout_ms);
    if (http.get() == nullptr) return state;

    char uri[HTTP_MAX_URI];
    if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                         "/printers/%s", queue.c_str()) != HTTP_URI_STATUS_OK)
        return state;
    static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    ipp_t* response = cupsDoRequest(http.get(), request, "/");
    if (response == nullptr) return state;
    ipp_attribute_t* printer_state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING && printer_state != nullptr && accepting != nullptr) {
        state.answered = true;
        state.stopped = ippGetInteger(printer_state, 0) == IPP_PSTATE_STOPPED;
        state.accepting = ippGetBoolean(accepting, 0) != 0;
    }
    ippDelete(response);
    return state;
}

bool cups_submit_raw(const std::string& queue, std::span<const uint8_t> bytes, int timeout_ms) {
    SigpipeHeld held;
    Connection http(timeout_ms);
    if (http.get() == nullptr) return false;
    const int job = cupsCreateJob(http.get(), queue.c_str(), "quillon", 0, nullptr);
    if (job <= 0) return false;
    if (cupsStartDocument(http.get(), queue.c_str(), job, "report", CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
        cupsCancelJob2(http.get(), queue.c_str(), job, 0);
        return false;
    }
    if (cupsWriteRequestData(http.get(), reinterpret_cast<const char*>(bytes.data()), bytes.size()) !=
        HTTP_STATUS_CONTINUE) {
        // Ending the document would hand the scheduler the part that got through: drop the
        // connection in mid-document instead, and cancel the job over a new one.
        http.close();
        Connection again(timeout_ms);
        if (again.get() != nullptr) cupsCancelJob2(again.get(), queue.c_str(), job, 0);
        return false;
    }
    const bool ok = cupsFinishDocument(http.get(), queue.c_str()) <= IPP_STATUS_OK_CONFLICTING;
    if (!ok) cupsCancelJob2(http.get(), queue.c_str(), job, 0);
    return ok;
}

}  // namespace quillon
