// The CUPS client library is loaded the first time a printer is needed, not
// when the program starts: it brings two dozen libraries with it (TLS,
// Kerberos, D-Bus), which would cost every job, also one into a file, their
// loading time. The functions the program uses are defined here under their
// own names and forward to the library; without it they answer as a machine
// without a print server would.
#include <cups/cups.h>
#include <dlfcn.h>

namespace {

// Loads the library on the first call and keeps the result in a static, which C++ initialises once
// even when threads race for it. A failed load is kept too: the null handle is returned from then
// on without another attempt.
void *Library()
{
    // RTLD_NOW makes a library with unresolvable symbols fail here rather than at a later call.
    // RTLD_LOCAL keeps its symbols out of the global scope, as the forwarders below define the
    // same names.
    static void *handle = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

// F is the pointer type of the function as cups.h declares it, so the cast keeps the signature.
// Null means that the library did not load or that it lacks this function; the forwarders treat
// both alike. The address is looked up anew on each call.
template <typename F> F Symbol(const char *name)
{
    void *lib = Library();
    // Searching through the handle finds the function in libcups, not the forwarder of the same
    // name.
    return lib ? reinterpret_cast<F>(::dlsym(lib, name)) : nullptr;
}

} // namespace

// Each forwarder: its result when the library or the function is missing.
#define FORWARD(name, fallback, ...)                                                                              \
    {                                                                                                             \
        const auto f = Symbol<decltype(&::name)>(#name);                                                          \
        return f ? f(__VA_ARGS__) : fallback;                                                                     \
    }
// The macro is the whole function body, braces included. With no library the call does nothing,
// which suits the freeing functions: the forwarders that hand out destinations and connections
// gave null then, so there is nothing to free.
#define FORWARD_VOID(name, ...)                                                                                   \
    {                                                                                                             \
        if (const auto f = Symbol<decltype(&::name)>(#name))                                                      \
            f(__VA_ARGS__);                                                                                       \
    }

extern "C" {

// The comma expression clears *dests and yields 0, so a loop over the result runs zero times; its
// parentheses keep it one macro argument. Other fallbacks also match what callers test: in
// SubmitCupsJob a job id of 0 is caught by id <= 0, HTTP_STATUS_ERROR is not HTTP_STATUS_CONTINUE,
// and the service-unavailable status lies above IPP_STATUS_OK_EVENTS_COMPLETE. cupsAddOption
// returns num_options unchanged, since no option was added.
int cupsGetDests(cups_dest_t **dests) FORWARD(cupsGetDests, (*dests = nullptr, 0), dests)
void cupsFreeDests(int num_dests, cups_dest_t *dests) FORWARD_VOID(cupsFreeDests, num_dests, dests)
cups_dest_t *cupsGetNamedDest(http_t *http, const char *name, const char *instance)
    FORWARD(cupsGetNamedDest, nullptr, http, name, instance)
const char *cupsGetOption(const char *name, int num_options, cups_option_t *options)
    FORWARD(cupsGetOption, nullptr, name, num_options, options)
int cupsAddOption(const char *name, const char *value, int num_options, cups_option_t **options)
    FORWARD(cupsAddOption, num_options, name, value, num_options, options)
void cupsFreeOptions(int num_options, cups_option_t *options) FORWARD_VOID(cupsFreeOptions, num_options, options)
int cupsCreateJob(http_t *http, const char *name, const char *title, int num_options, cups_option_t *options)
    FORWARD(cupsCreateJob, 0, http, name, title, num_options, options)
http_status_t cupsStartDocument(http_t *http, const char *name, int job_id, const char *docname,
                                const char *format, int last_document)
    FORWARD(cupsStartDocument, HTTP_STATUS_ERROR, http, name, job_id, docname, format, last_document)
http_status_t cupsWriteRequestData(http_t *http, const char *buffer, size_t length)
    FORWARD(cupsWriteRequestData, HTTP_STATUS_ERROR, http, buffer, length)
ipp_status_t cupsFinishDocument(http_t *http, const char *name)
    FORWARD(cupsFinishDocument, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, http, name)
int cupsCancelJob(const char *name, int job_id) FORWARD(cupsCancelJob, 0, name, job_id)
ipp_status_t cupsCancelJob2(http_t *http, const char *name, int job_id, int purge)
    FORWARD(cupsCancelJob2, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, http, name, job_id, purge)
int cupsGetDests2(http_t *http, cups_dest_t **dests) FORWARD(cupsGetDests2, (*dests = nullptr, 0), http, dests)
ipp_status_t cupsLastError(void) FORWARD(cupsLastError, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
const char *cupsLastErrorString(void) FORWARD(cupsLastErrorString, "CUPS ist nicht installiert")
void cupsSetServer(const char *server) FORWARD_VOID(cupsSetServer, server)
const char *cupsServer(void) FORWARD(cupsServer, nullptr)
int ippPort(void) FORWARD(ippPort, 631)
http_encryption_t cupsEncryption(void) FORWARD(cupsEncryption, HTTP_ENCRYPTION_IF_REQUESTED)
http_t *httpConnect2(const char *host, int port, http_addrlist_t *addrlist, int family, http_encryption_t encryption,
                     int blocking, int msec, int *cancel)
    FORWARD(httpConnect2, nullptr, host, port, addrlist, family, encryption, blocking, msec, cancel)
void httpSetTimeout(http_t *http, double timeout, http_timeout_cb_t cb, void *user_data)
    FORWARD_VOID(httpSetTimeout, http, timeout, cb, user_data)
void httpClose(http_t *http) FORWARD_VOID(httpClose, http)
const char *cupsUser(void) FORWARD(cupsUser, "")
ipp_t *cupsDoRequest(http_t *http, ipp_t *request, const char *resource)
{
    // Written out instead of using FORWARD because this call takes over the request, so the
    // fallback has to free it as well.
    if (const auto f = Symbol<decltype(&::cupsDoRequest)>("cupsDoRequest"))
        return f(http, request, resource);
    // The library would have freed the request.
    if (const auto del = Symbol<decltype(&::ippDelete)>("ippDelete"))
        del(request);
    // ReleaseJob reads null as no answer and returns false.
    return nullptr;
}
http_uri_status_t httpAssembleURI(http_uri_coding_t encoding, char *uri, int urilen, const char *scheme,
                                  const char *username, const char *host, int port, const char *resource)
    FORWARD(httpAssembleURI, HTTP_URI_STATUS_BAD_ARGUMENTS, encoding, uri, urilen, scheme, username, host, port,
            resource)
ipp_attribute_t *ippAddString(ipp_t *ipp, ipp_tag_t group, ipp_tag_t value_tag, const char *name,
                              const char *language, const char *value)
    FORWARD(ippAddString, nullptr, ipp, group, value_tag, name, language, value)
void ippDelete(ipp_t *ipp) FORWARD_VOID(ippDelete, ipp)
ipp_t *ippNewRequest(ipp_op_t op) FORWARD(ippNewRequest, nullptr, op)

} // extern "C"
