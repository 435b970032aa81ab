// One question as the question service answers it.
#include "fuzz/FuzzSupport.h"
#include "match/questions/Question.h"

using namespace Norv::VornaOuQuelta::Questions;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string why;
    if (auto q = ParseQuestion(fuzz::AsText(data, size), &why)) (void)ToJsonText(*q);
    return 0;
}
