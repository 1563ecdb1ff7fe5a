#pragma once
// UserCollectionManager: the products the user owns (product code to quantity, in the order the
// codes were added), kept as one integer preference per product code. The core box counts as owned
// at every start unless a stored 0 says otherwise. One instance, on the app root; every operation
// is static and neutral without it. Main thread only.

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Routine.h"
#include "framework/Tools/SingletonBehaviour.h"
#include "session/Models/OrderedCounts.h"

class ProductModel;

class UserCollectionManager : public SingletonBehaviour<UserCollectionManager> {
public:
    using ProductCollection = OrderedCounts<std::string, int>;

    static void Describe(engine::assets::TypeBuilder<UserCollectionManager>& t);

    /// The collection itself; null without a manager.
    static const ProductCollection* GetProductCollection();
    /// Every database product with a stored preference takes the stored quantity.
    static void LoadUserCollection();
    /// Every database product's quantity (0 when not owned) under its code.
    static void SaveUserCollection();
    /// Sets the quantity, adding the code when absent.
    static void SetProductQuantity(const ProductModel* product, int quantity);
    /// Adds the code; a code already present takes the quantity, with a warning.
    static void AddProduct(const ProductModel* product, int quantity = 1);
    static void IncrementProductQuantity(const ProductModel* product);
    /// Never below 0.
    static void DecrementProductQuantity(const ProductModel* product);
    static void RemoveProduct(const ProductModel* product);
    /// Owned with a quantity above 0, or (when asked) through an owned equivalent code.
    static bool IsOwned(const ProductModel* product, bool checkEquivalentProduct);
    /// The stored quantity when owned by its own code; else 0.
    static int Quantity(const ProductModel* product);
    /// True for a null list; else every product is owned (an empty list: true).
    static bool IsAllOwned(const std::vector<const ProductModel*>* products, bool checkEquivalentProducts);
    /// False for a null list; else some product is owned.
    static bool IsOneOwned(const std::vector<const ProductModel*>* products, bool checkEquivalentProducts);

    void Start() override;

protected:
    void Initialize() override {}

private:
    static UserCollectionManager* Instance() { return InstanceExists() ? s_instance.get() : nullptr; }
    /// Waits for the database, owns the core box, then loads the stored quantities over it.
    engine::Routine CoroutineStart();

    ProductCollection _userCollection;
};
