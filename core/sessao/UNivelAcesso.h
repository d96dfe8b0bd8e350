#pragma once
// A user's access level per screen key: "0" no access, "1" consult, "2"
// include and change, "3" everything.
#include "core/base/UObjeto.h"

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
  // The entry whose key equals the given one ignoring case; none when absent.
  TNivelAcesso* BuscaNivel(const QString& tela) const;
  void Adiciona(std::unique_ptr<TNivelAcesso> nivel) { Add(std::move(nivel)); }
  // Takes the entry out of the list without freeing it (none when it is not in the list).
  std::unique_ptr<TNivelAcesso> Remove(TNivelAcesso* nivel);
};
