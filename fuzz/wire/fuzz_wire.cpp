// Arbitrary bytes as a request or a reply of the automation channel: decoding never
// crashes, never reads outside the frame and keeps its memory in proportion to the
// frame; what decodes encodes again into bytes that decode.

#include "platform/automation/wire.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace velmo::automation;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    if (const auto message = wire::decodeMessage(bytes)) {
        if (!wire::decodeMessage(wire::encodeMessage(*message)))
            std::abort();
    }
    if (const auto value = wire::decodeVariant(bytes)) {
        if (!wire::decodeVariant(wire::encodeVariant(*value)))
            std::abort();
    }

    // The same bytes as a stream cut into frames at an arbitrary point.
    wire::FrameReader reader;
    const qsizetype cut = size ? static_cast<qsizetype>(data[0]) % static_cast<qsizetype>(size) : 0;
    reader.append(bytes.first(cut));
    while (reader.next()) { }
    reader.append(bytes.sliced(cut));
    while (const auto payload = reader.next())
        (void)wire::decodeMessage(*payload);
    return 0;
}
