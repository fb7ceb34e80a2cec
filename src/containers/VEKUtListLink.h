// VEKUtListLink: an element of an intrusive doubly linked list whose head pointer is kept by the
// list's owner. The sorted map keeps its tracked iterators on such a list so that it can find,
// and set aside, every iterator that stands on an entry it is about to free.
//
//   VEKUtListLink* head = nullptr;
//   link.AttachTo(&head);      // link is now the head
//   link.TakeOffFrom(&head);   // off again; link.Detach() has been called
//
// One thread at a time; nothing here takes a lock.
#ifndef VEK_UT_LIST_LINK_H
#define VEK_UT_LIST_LINK_H

class VEKUtListLink {
 public:
  VEKUtListLink() = default;
  // A copy would share the original's neighbours without being on their list.
  VEKUtListLink(const VEKUtListLink&) = delete;
  VEKUtListLink& operator=(const VEKUtListLink&) = delete;
  virtual ~VEKUtListLink() = default;

  // Called once the link has been taken off its list. A plain link has nothing to forget.
  virtual void Detach() {}

  // The following element, or null at the tail.
  VEKUtListLink* GetNext() const { return next_; }

  // Makes this link the head of the list whose head pointer is *head.
  // REQUIRES: this link is on no list.
  void AttachTo(VEKUtListLink** head) {
    next_ = *head;
    previous_ = nullptr;
    if (next_ != nullptr) next_->previous_ = this;
    *head = this;
  }

  // Unlinks this link from the list whose head pointer is *head, then calls Detach().
  // REQUIRES: this link is on that list.
  void TakeOffFrom(VEKUtListLink** head) {
    if (*head == this) {
      *head = next_;
      if (next_ != nullptr) next_->previous_ = nullptr;
    } else {
      if (previous_ != nullptr) previous_->next_ = next_;
      if (next_ != nullptr) next_->previous_ = previous_;
    }
    next_ = nullptr;
    previous_ = nullptr;
    Detach();
  }

  // Empties the list without calling Detach() on its elements: used when the owner goes away and
  // nobody is left who could act on being detached.
  static void CutList(VEKUtListLink** head) {
    VEKUtListLink* link = *head;
    while (link != nullptr) {
      VEKUtListLink* next = link->next_;
      link->next_ = nullptr;
      link->previous_ = nullptr;
      link = next;
    }
    *head = nullptr;
  }

 private:
  VEKUtListLink* next_ = nullptr;
  VEKUtListLink* previous_ = nullptr;
};

#endif  // VEK_UT_LIST_LINK_H
