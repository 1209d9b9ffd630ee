#include "modules/recipes/RecipesRegistration.h"

#include "modules/recipes/frmRecipe.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace recipes {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Recipe),
                             [](OverviewSource& overview) -> QWidget* { return new frmRecipe(overview); });
}

} // namespace recipes

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_recipes()
{
    recipes::RegisterForms();
}
