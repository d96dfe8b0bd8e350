#pragma once
// One row of CREDITO_FORNECEDOR: a credit a supplier holds with the company
// (TipoRegistro "C") or the consumption of one credit by a payment ("M").
// A credit is identified by CodEmpresaOrigem, TipoDocumento, Documento and
// CodFornec; a consumption carries the same four values, its own branch in
// CodEmpresa and the consuming document in TipoDocumentoBaixa and
// DocumentoBaixa. Each property is named as its column. A new row has empty
// texts and zero numbers and dates.
#include "core/base/UObjeto.h"

class TCreditoFornecedor : public TObjeto {
  ORV_CLASSE(TCreditoFornecedor)
public:
  int Id = 0;
  QString CodEmpresa;
  QString TipoDocumento;
  QString Documento;
  QString CodFornec;
  QString TipoRegistro;
  QString TipoDocumentoBaixa;
  QString DocumentoBaixa;
  QDateTime Data_Movimento;
  double Valor_Movimento = 0;
  // "C": consumed so far, kept by the database's triggers; "M": 0.
  double Valor_Aproveitado = 0;
  QString Historico;
  QString Usuario_Alteracao;
  QString Usuario_Inclusao;
  QDateTime Data_Hora_Inclusao;
  QString Form_Origem_Registro;
  QString CodEmpresaOrigem;
};

// An ordered list of rows; whoever holds the list owns it and its rows.
class TColCreditoFornecedor : public TColecao<TCreditoFornecedor> {
public:
  TCreditoFornecedor* GetItem(int i) const { return Items(i); }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColCreditoFornecedor>(); }
};
