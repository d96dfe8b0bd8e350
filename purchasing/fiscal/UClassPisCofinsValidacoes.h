#pragma once
// The PIS/COFINS of an entry invoice: one entry per material (CSTs, rates,
// goods value, IPI, the stored amounts and the base share), the totals, and
// the entry check of a CST edit with its rate edit. Every refusal is a
// warning box and a false result; no check raises.
//
// CSTs are two-digit texts; a list of CSTs is the codes joined by "/".
#include "purchasing/fiscal/UClassPisCofins.h"
#include <QString>

class TCampoPisCofins;
class TConexaoBanco;

class TClassPisCofinsValidacoes {
public:
  TClassPisCofinsValidacoes() = default;
  virtual ~TClassPisCofinsValidacoes() = default;

  TClassColPisCofins& Itens() { return m_itens; }
  const TClassColPisCofins& Itens() const { return m_itens; }

  // A material not yet in the list: a new entry with these values (base share
  // 0) and the product's ST flags (PRODUTODETALHE PisEnt_ST and CofinsEnt_ST
  // = 1), read on the connection; a material already there keeps its entry.
  // A failure of the read reaches the caller and appends nothing.
  void PAdicionaItem(TConexaoBanco* conexao, const QString& codigo, const QString& cstPis,
                     const QString& cstCofins, double aliqPis, double aliqCofins, double valorBase, double valorIpi,
                     double quantidade, double valorPis, double valorCofins);
  // The first entry of the material takes the values given; none: nothing.
  void PAtualizaItem(const QString& codigo, const QString& cstPis, const QString& cstCofins, double aliqPis,
                     double aliqCofins, double valorBase, double valorIpi, double quantidade, double valorPis,
                     double valorCofins);
  // Every entry of the material takes the base share.
  void PAtribuiBaseAdicional(const QString& codigo, double valor);
  TClassPisCofins* FLocalizaItem(const QString& codigo) const;
  // The computed amounts of the material's entry; 0 without one.
  double FValorPisItem(const QString& codigo) const;
  double FValorCofinsItem(const QString& codigo) const;
  // The stored amounts of every entry added up, rounded to 2 decimals.
  double FTotalPis() const;
  double FTotalCofins() const;
  void PRemoveItem(const QString& codigo);
  void PLimpaItens();

  static QString FCstsAliquotaDiferenteZero();
  static QString FCstsAliquotaZero();
  static QString FCstsEntrada();
  // Whether the CST is one of the codes of the list (exact, code by code).
  static bool FCstNaLista(const QString& cst, const QString& lista);

  // The entry check of a PIS (COFINS) CST and rate: the CST is padded to two
  // digits in its edit; a blank CST passes with the rate set to 0. Without
  // the rate check the result is false once the CST is accepted (callers
  // that check the CST alone ignore it). With naoGeraPisCofins only 98 and 99
  // and a zero rate are accepted.
  virtual bool FValidaPisProduto(TCampoPisCofins& cst, TCampoPisCofins& aliquota, bool validaAliquota,
                                 bool naoGeraPisCofins, const QString& codProduto);
  virtual bool FValidaCofinsProduto(TCampoPisCofins& cst, TCampoPisCofins& aliquota, bool validaAliquota,
                                    bool naoGeraPisCofins, const QString& codProduto);

private:
  bool validaProduto(const QString& imposto, TCampoPisCofins& cst, TCampoPisCofins& aliquota, bool validaAliquota,
                     bool naoGeraPisCofins, const QString& codProduto);

  TClassColPisCofins m_itens;
};
