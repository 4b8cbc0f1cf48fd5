#pragma once
// Generic accessor of the scene's manager components: finds the first active T lazily and forgets it once destroyed.
#include "engine/core/GameObject.h"

template <class T>
class Singleton : public engine::Component {
 public:
  // Null while no instance is loaded; callers test the result.
  static T* GetInstance() {
    T* t = instance.get();
    if (!t) {
      t = engine::FindObjectOfType<T>();
      instance = engine::Ref<T>(t);
    }
    return t;
  }

 private:
  static inline engine::Ref<T> instance;
};
