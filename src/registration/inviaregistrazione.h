#pragma once
// The send of a registration to the protocol server (operation 10), shared by the windows
// that register: the pending-call notice, the server created for the call and released
// after it, the reply read, and every failure told to the operator.

#include "registration/recordprotocollo.h"

#include <optional>

namespace velmo::registration {

// The request `parametri` of operation 10; `nuova` for a new registration ("A"), which
// stands only with the number the server gave it. The reply when the server answered
// status 0; nullopt after any failure, already told: the server not created, an error
// raised by the call, a refusal (991, its text in a box), another status or a reply
// that is not one. With `giaRegistrata`, a refusal that carries the number the register
// entry already has (a transcription sent again) is answered, after its text is shown, as
// the registration of that number (tipo Rifiuto, `numero` and `data` set).
std::optional<EsitoRegistrazione> InviaRegistrazione(const Variant& parametri, bool nuova, bool giaRegistrata = false);

} // namespace velmo::registration
