// What a sampler draws from: the program's generator in a history, or in a test a list of
// chosen numbers that steers a branch or lands exactly on a tie.
#pragma once

#include <concepts>

namespace vumo {

template <class Source>
concept RandomSource = requires(Source& source) {
  { source.NextRandom() } -> std::same_as<double>;
};

}  // namespace vumo
