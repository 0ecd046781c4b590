// Placement providers: which ad unit (or demand source) to ask next. The rotating provider
// steps towards the end of its list on every error and back towards its start after
// `repeats` successful loads in a row; its position survives restarts in the key-value store
// under its label.
#pragma once

#include <string>
#include <vector>

class IPlacementProvider {
 public:
  virtual ~IPlacementProvider() = default;
  virtual std::string Id() const = 0;
  virtual int Index() const = 0;
  virtual void HandleLoad() = 0;
  virtual void HandleError() = 0;
};

class ConstantPlacementProvider : public IPlacementProvider {
 public:
  explicit ConstantPlacementProvider(std::string id) : id_(std::move(id)) {}
  std::string Id() const override { return id_; }
  int Index() const override { return 0; }
  void HandleLoad() override {}
  void HandleError() override {}

 private:
  std::string id_;
};

class RotatingPlacementProvider : public IPlacementProvider {
 public:
  // An empty list gives the id "" at index 0; repeats below 1 count as 1.
  RotatingPlacementProvider(std::string label, int repeats, std::vector<std::string> ids);
  std::string Id() const override;
  int Index() const override { return _currentIndex; }
  void HandleLoad() override;
  void HandleError() override;
  int CurrentRepeat() const { return _currentRepeat; }

 private:
  int Clamp(long long index) const;
  void Store();

  std::string _label;
  int _repeats;
  std::vector<std::string> _ids;
  int _currentIndex = 0;
  int _currentRepeat = 0;
};
