#pragma once
// A branch: one FILIAIS row, published properties named like its columns.
#include "core/base/UObjeto.h"

class TFiliais : public TObjeto {
  ORV_CLASSE(TFiliais)
public:
  const QString& GetCodempresa() const { return FCodempresa; }
  void SetCodempresa(const QString& v) { FCodempresa = v; }
  const QString& GetNomeempresa() const { return FNomeempresa; }
  void SetNomeempresa(const QString& v) { FNomeempresa = v; }
  const QString& GetCgc() const { return FCgc; }
  void SetCgc(const QString& v) { FCgc = v; }
  const QString& GetInscest() const { return FInscest; }
  const QString& GetEndereco() const { return FEndereco; }
  const QString& GetBairro() const { return FBairro; }
  const QString& GetEstado() const { return FEstado; }
  const QString& GetCep() const { return FCep; }
  const QString& GetCodcidade() const { return FCodcidade; }
  const QString& GetRazaosocial() const { return FRazaosocial; }
  const QString& GetTelefone() const { return FTelefone; }
  const QString& GetEmail() const { return FEmail; }
  const QString& GetFilialativa() const { return FFilialativa; }
  const QString& GetNumero() const { return FNumero; }
  const QString& GetComplemento() const { return FComplemento; }
  const QString& GetSigla() const { return FSigla; }

private:
  QString FCodempresa, FNomeempresa, FCgc, FInscest, FEndereco, FBairro, FEstado, FCep, FCodcidade, FRazaosocial,
    FTelefone, FEmail, FFilialativa, FNumero, FComplemento, FSigla;
};

// The branches, owning their items.
class TColFiliais : public TColecao<TFiliais> {
public:
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColFiliais>(); }
};
