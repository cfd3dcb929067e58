#pragma once
// Errors that the company functions raise themselves (besides the data layer's).
#include "wzeinfo/exception.h"

namespace wz {

// The installed edition keeps its companies on a database server, which this build cannot reach.
class WZ_EXPORT EServerEditionError : public Exception {
public:
  using Exception::Exception;
};

}  // namespace wz
