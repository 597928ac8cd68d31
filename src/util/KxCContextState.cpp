#include "util/KxCContextState.h"

#include <atomic>

namespace {

thread_local KxCContextState* t_Bound = nullptr;

std::uint64_t Next_Serial()
{
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

} // namespace

KxCContextState::KxCContextState() : m_Serial(Next_Serial()) {}

KxCContextState::~KxCContextState() = default;

KxCContextState& KxCContextState::Current() { return t_Bound ? *t_Bound : Process(); }

KxCContextState& KxCContextState::Process()
{
    // Never deleted: a service may still be asked for while static objects are destroyed.
    static KxCContextState* const state = new KxCContextState;
    return *state;
}

KxCStateBinding::KxCStateBinding(KxCContextState& state) : mp_Previous(t_Bound) { t_Bound = &state; }

KxCStateBinding::~KxCStateBinding() { t_Bound = mp_Previous; }
