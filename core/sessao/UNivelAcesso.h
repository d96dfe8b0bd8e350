#pragma once
// A user's access level per screen key: "0" no access, "1" consult, "2"
// include and change, "3" everything.
#include "core/base/UObjeto.h"
#include <vector>

class TNivelAcesso : public TObjeto {
public:
  TNivelAcesso() = default;
  TNivelAcesso(QString tela, int nivel) : FTela(std::move(tela)), FNivel(nivel) {}
  const QString& GetTela() const { return FTela; }
  void SetTela(const QString& v) { FTela = v; }
  int GetNivel() const { return FNivel; }
  void SetNivel(int v) { FNivel = v; }

private:
  QString FTela;
  int FNivel = 0;
};

// The levels of the logged user, one entry per screen key.
class TColNivelAcesso : public TColecao<TNivelAcesso> {
public:
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColNivelAcesso>(); }
  // The entry whose key equals the given one ignoring case. When there is
  // none, an entry of that key with level 0 that is not in the list (kept by
  // the collection apart from its items, level reset to 0 at every such
  // answer; Contem tells the two apart).
  TNivelAcesso* BuscaNivel(const QString& tela) const;
  bool Contem(const TNivelAcesso* nivel) const;
  void Adiciona(std::unique_ptr<TNivelAcesso> nivel) { Add(std::move(nivel)); }
  // Takes the entry out of the list without freeing it (none when it is not in the list).
  std::unique_ptr<TNivelAcesso> Remove(TNivelAcesso* nivel);

private:
  mutable std::vector<std::unique_ptr<TNivelAcesso>> m_avulsos; // answers for keys not in the list
};
