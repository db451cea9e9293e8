// The record manager the table layer calls: WBTRCALL unless a test gave another.
#include "btr_engine.h"

namespace btr {
namespace {

const Engine kWbtrcall{&BTRCALL, &WBTRVINIT, &WBTRVSTOP};
const Engine* current = &kWbtrcall;

}  // namespace

const Engine& CurrentEngine() { return *current; }

void SetEngine(const Engine* engine) { current = engine ? engine : &kWbtrcall; }

}  // namespace btr
