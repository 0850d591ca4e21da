// Where the program's messages go: a message box in the window, stderr in the batch tool.
#pragma once

#include "data/user_text.h"

namespace vumo {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // A refused condition, or a history that cannot go on.
  virtual void ShowMessage(const UserMessage& message) = 0;
  // The desktop's beep, for a press that is not carried out.
  virtual void Beep() = 0;
};

}  // namespace vumo
