// Fuzz target for the text table: the text loaded as the translation table and every member
// looked up in a few languages.
#include <cstddef>
#include <cstdint>

#include "OutsideFuzzCommon.h"
#include "frame/text/TextTranslator.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    outsidefuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TextTranslator* translator = TextTranslator::Instance();
    if (!translator) return 0;
    translator->LoadTextTable(outsidefuzz::Text(data, size));
    const auto& table = translator->TextTable();
    for (const auto& item : table.items()) {
        for (const char* language : {"en", "vi", "ja", ""}) {
            (void)translator->GetText(item.key(), language);
            (void)translator->GetText(item.key(), item.key(), language);
        }
        (void)translator->GetCurrentLanguageTextByContentDefault(item.key());
    }
    return 0;
}
