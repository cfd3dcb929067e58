#pragma once
#include "platform/rtl/string.h"
#include "wzeinfo/exception.h"

namespace wz {

// The platform's standard failures, raised where the original relied on the runtime to raise.
class WZ_EXPORT EConvertError : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT ERangeError : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EZeroDivide : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EOverflow : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EListError : public Exception {
public:
  using Exception::Exception;
};

class WZ_EXPORT EIntOverflow : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EAbstractError : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EInOutError : public Exception {
public:
  using Exception::Exception;
};

}  // namespace wz
