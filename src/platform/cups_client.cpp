#include "platform/cups_client.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>

#include <ctime>
#include <list>

namespace quillon {

namespace {

// The calls made into libcups. The library is loaded the first time a cups: sink asks
// for it, not at start-up: it brings some thirty libraries with it that only printing to
// a CUPS queue needs, and the program runs where it is not installed.
struct CupsCalls {
    decltype(&cupsSetPasswordCB2) set_password_cb2 = nullptr;
    decltype(&cupsServer) server = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&ippPort) ipp_port = nullptr;
    decltype(&httpConnect2) connect2 = nullptr;
    decltype(&httpSetTimeout) set_timeout = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&httpAssembleURI) assemble_uri = nullptr;
    decltype(&ippNewRequest) new_request = nullptr;
    decltype(&ippAddString) add_string = nullptr;
    decltype(&ippAddStrings) add_strings = nullptr;
    decltype(&cupsDoRequest) do_request = nullptr;
    decltype(&ippFindAttribute) find_attribute = nullptr;
    decltype(&ippGetStatusCode) get_status_code = nullptr;
    decltype(&ippGetInteger) get_integer = nullptr;
    decltype(&ippGetBoolean) get_boolean = nullptr;
    decltype(&ippDelete) delete_ipp = nullptr;
    decltype(&cupsCreateJob) create_job = nullptr;
    decltype(&cupsStartDocument) start_document = nullptr;
    decltype(&cupsWriteRequestData) write_request_data = nullptr;
    decltype(&cupsFinishDocument) finish_document = nullptr;
    decltype(&cupsCancelJob2) cancel_job2 = nullptr;
};

struct LoadedCups {
    std::string soname;
    CupsCalls calls;
    std::string missing;  // why the library cannot be used; empty when it can
};

template <typename F>
bool look_up(void* library, const char* name, F& call, std::string& missing) {
    call = reinterpret_cast<F>(dlsym(library, name));
    if (call == nullptr && missing.empty()) missing = name;
    return call != nullptr;
}

LoadedCups load(const char* soname) {
    LoadedCups l{soname, {}, {}};
    // Never closed: the library keeps handlers and threads of its own once used.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        l.missing = "cannot be loaded";
        return l;
    }
    std::string name;
    CupsCalls& c = l.calls;
    look_up(library, "cupsSetPasswordCB2", c.set_password_cb2, name);
    look_up(library, "cupsServer", c.server, name);
    look_up(library, "cupsEncryption", c.encryption, name);
    look_up(library, "ippPort", c.ipp_port, name);
    look_up(library, "httpConnect2", c.connect2, name);
    look_up(library, "httpSetTimeout", c.set_timeout, name);
    look_up(library, "httpClose", c.close, name);
    look_up(library, "httpAssembleURI", c.assemble_uri, name);
    look_up(library, "ippNewRequest", c.new_request, name);
    look_up(library, "ippAddString", c.add_string, name);
    look_up(library, "ippAddStrings", c.add_strings, name);
    look_up(library, "cupsDoRequest", c.do_request, name);
    look_up(library, "ippFindAttribute", c.find_attribute, name);
    look_up(library, "ippGetStatusCode", c.get_status_code, name);
    look_up(library, "ippGetInteger", c.get_integer, name);
    look_up(library, "ippGetBoolean", c.get_boolean, name);
    look_up(library, "ippDelete", c.delete_ipp, name);
    look_up(library, "cupsCreateJob", c.create_job, name);
    look_up(library, "cupsStartDocument", c.start_document, name);
    look_up(library, "cupsWriteRequestData", c.write_request_data, name);
    look_up(library, "cupsFinishDocument", c.finish_document, name);
    look_up(library, "cupsCancelJob2", c.cancel_job2, name);
    if (!name.empty()) l.missing = "has no " + name;
    return l;
}

// Each library name is tried once; the program only ever names one (tests another).
const LoadedCups& loaded(const char* soname) {
    static std::list<LoadedCups> libraries;
    for (const LoadedCups& l : libraries)
        if (l.soname == soname) return l;
    return libraries.emplace_back(load(soname));
}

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
    Connection(const CupsCalls& cups, int timeout_ms) : cups_(cups) {
        cups_.set_password_cb2(no_password, nullptr);
        http_ = cups_.connect2(cups_.server(), cups_.ipp_port(), nullptr, AF_UNSPEC, cups_.encryption(), 1,
                               timeout_ms, nullptr);
        if (http_ != nullptr) cups_.set_timeout(http_, timeout_ms / 1000.0, nullptr, nullptr);
    }
    ~Connection() { close(); }
    void close() {
        if (http_ != nullptr) cups_.close(http_);
        http_ = nullptr;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    http_t* get() const { return http_; }

private:
    const CupsCalls& cups_;
    http_t* http_ = nullptr;
};

}  // namespace

std::string cups_library_missing(const char* soname) { return loaded(soname).missing; }

CupsQueueState cups_queue_state(const std::string& queue, int timeout_ms, const char* soname) {
    CupsQueueState state;
    const LoadedCups& library = loaded(soname);
    if (!library.missing.empty()) return state;
    const CupsCalls& cups = library.calls;
    SigpipeHeld held;
    Connection http(cups, timeout_ms);
    if (http.get() == nullptr) return state;
    state.reached = true;

    char uri[HTTP_MAX_URI];
    const std::string resource = "/printers/" + queue;
    if (cups.assemble_uri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ipp_port(),
                          resource.c_str()) != HTTP_URI_STATUS_OK)
        return state;
    static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
    ipp_t* request = cups.new_request(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.add_string(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups.add_strings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    ipp_t* response = cups.do_request(http.get(), request, "/");
    if (response == nullptr) return state;
    state.replied = true;
    state.known = cups.get_status_code(response) != IPP_STATUS_ERROR_NOT_FOUND;
    ipp_attribute_t* printer_state = cups.find_attribute(response, "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* accepting = cups.find_attribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (cups.get_status_code(response) <= IPP_STATUS_OK_CONFLICTING && printer_state != nullptr &&
        accepting != nullptr) {
        state.answered = true;
        state.stopped = cups.get_integer(printer_state, 0) == IPP_PSTATE_STOPPED;
        state.accepting = cups.get_boolean(accepting, 0) != 0;
    }
    cups.delete_ipp(response);
    return state;
}

bool cups_submit_raw(const std::string& queue, std::span<const uint8_t> bytes, int timeout_ms, const char* soname) {
    const LoadedCups& library = loaded(soname);
    if (!library.missing.empty()) return false;
    const CupsCalls& cups = library.calls;
    SigpipeHeld held;
    Connection http(cups, timeout_ms);
    if (http.get() == nullptr) return false;
    const int job = cups.create_job(http.get(), queue.c_str(), "quillon", 0, nullptr);
    if (job <= 0) return false;
    if (cups.start_document(http.get(), queue.c_str(), job, "report", CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
        cups.cancel_job2(http.get(), queue.c_str(), job, 0);
        return false;
    }
    if (cups.write_request_data(http.get(), reinterpret_cast<const char*>(bytes.data()), bytes.size()) !=
        HTTP_STATUS_CONTINUE) {
        // Ending the document would hand the scheduler the part that got through: drop the
        // connection in mid-document instead, and cancel the job over a new one.
        http.close();
        Connection again(cups, timeout_ms);
        if (again.get() != nullptr) cups.cancel_job2(again.get(), queue.c_str(), job, 0);
        return false;
    }
    const bool ok = cups.finish_document(http.get(), queue.c_str()) <= IPP_STATUS_OK_CONFLICTING;
    if (!ok) cups.cancel_job2(http.get(), queue.c_str(), job, 0);
    return ok;
}

}  // namespace quillon
