// The dish's bomb: once its fuse burns down, the whole field part is hit from the dish's
// centre (its own cells aside), every wall breaks, and the dish goes.
#pragma once

class BombBonusActivator;
class BonusesActivator;
class ItemView;

class DishActivator {
 public:
  DishActivator(BonusesActivator& hub, BombBonusActivator& bombs) : hub_(hub), bombs_(bombs) {}
  void ActivateDish(ItemView& dish);

 private:
  BonusesActivator& hub_;
  BombBonusActivator& bombs_;
};
