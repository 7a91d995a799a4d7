#pragma once
// Bindings of the shop: its analytics helper, the special offers' saved store, their
// save patches and the rules over the offers.

namespace engine::di {
class Scope;
}

namespace shop {

// Project scope, at its place in the storage list: SpecialOffersStateStorage
// ("SpeciaOffersStateData") as ISpecialOffersStateStorage and IDataStorage, and its
// field of the saved-state view.
void BindSpecialOffersStateStorage(engine::di::Scope& scope);
// Preloader scene: Patch2041, Patch2043 and Patch2044. Needs the offers' state,
// IBuildingsStateStorage and IContentPackCache.
void PreloaderSpecialOffersPatchesInstaller(engine::di::Scope& scope);
// Home scene: Patch2023, Patch2035, Patch20351, Patch2036 and Patch2037. Needs the
// offers' state, slot controller and data provider, the purchase history,
// IBuildingsStateStorage, IHardTutorialStateStorage and IDayStateStorage.
void SpecialOffersPatchesInstaller(engine::di::Scope& scope);

}  // namespace shop
