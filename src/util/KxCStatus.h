#pragma once
// The outcome of an operation that can fail: done, or why not, in one line
// for the user, with the kind of failure (the command line's exit status
// follows it). What used to be a false plus a line printed somewhere, a
// reason left in a global or an out-parameter, is returned as one of these.
#include <string>
#include <utility>

/// The kind of a failure; the numbers are the command line's exit statuses.
enum class KxEnumFailure {
    None = 0,  ///< done
    Step = 1,  ///< a step failed or an output could not be written
    Usage = 2, ///< a value the caller gave is out of range or unknown
    Input = 3, ///< an input cannot be read: a model, a view file, a picture
};

class KxCStatus {
public:
    /// Done.
    KxCStatus() = default;
    /// A failure of the kind (not None) for the reason.
    KxCStatus(KxEnumFailure kind, std::string reason) : m_Kind(kind), m_Reason(std::move(reason)) {}
    static KxCStatus Step(std::string reason) { return {KxEnumFailure::Step, std::move(reason)}; }
    static KxCStatus Usage(std::string reason) { return {KxEnumFailure::Usage, std::move(reason)}; }
    static KxCStatus Input(std::string reason) { return {KxEnumFailure::Input, std::move(reason)}; }

    bool Ok() const { return m_Kind == KxEnumFailure::None; }
    explicit operator bool() const { return Ok(); }
    KxEnumFailure Kind() const { return m_Kind; }
    /// Why it failed ("" when done).
    const std::string& Reason() const { return m_Reason; }
    /// The same failure with what was being done before its reason: "cannot read model 'x.obj'"
    /// gives "cannot read model 'x.obj': no such file". Done stays done.
    KxCStatus Within(const std::string& doing) const
    {
        if (Ok()) return *this;
        return {m_Kind, m_Reason.empty() ? doing : doing + ": " + m_Reason};
    }

private:
    KxEnumFailure m_Kind = KxEnumFailure::None;
    std::string m_Reason;
};
