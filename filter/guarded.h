#pragma once
// No exception may reach the host: out of a callback it would end VirtualDub and
// its whole job list. A body that throws fails as the callback fails otherwise.
template <typename Result, typename Body>
Result Guarded(Result failed, Body body) noexcept {
  try {
    return body();
  } catch (...) {
    return failed;
  }
}

template <typename Body>
void Guarded(Body body) noexcept {
  try {
    body();
  } catch (...) {
  }
}
