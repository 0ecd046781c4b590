/*
 * Keeps the three state fields of a step consistent with each other.
 */
#include "client/Loader.h"

void Loader::Load() {
  isDone = false;
  loadingInProcess = true;
  progress = 0;
}

void Loader::Done() {
  loadingInProcess = false;
  progress = 1;
  isDone = true;
}
