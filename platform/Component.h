#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {

// A component belongs to its owner, which destroys it; a component destroyed
// earlier leaves its owner's list.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::vector<TComponent*>& Components() const { return components_; }
  TComponent* FindComponent(const std::string& name) const;

  std::string Name;

 private:
  TComponent* owner_;
  std::vector<TComponent*> components_;
};

}  // namespace platform
