#pragma once
// The rules of the utility-bill complement dialog ("Complementa dados NFS")
// without its widgets: the tab of each invoice model, the five code tables,
// the entry's stored model and stored complement, the check of a typed code
// and the refusals of the confirmation. The dialog (TFCompDadosNF) shows
// what this holds and hands the typed values to it.
#include "purchasing/entry/UChaveNotaEntrada.h"
#include "purchasing/notas/UCompDadosNF.h"
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

class TConexaoBanco;

namespace entmat {

// The tab a model asks for; Nenhuma: the model needs no complement.
enum class TAbaComplemento { Nenhuma, Modelo06, Modelo21, Modelo22, Modelo28, Modelo29, ModeloXX };
TAbaComplemento FAbaComplemento(const QString& modelo);

// The code tables, each read whole: code (CODIGO) to text (DESCRICAO).
enum class TTabelaComplemento { ConsumoEnergia, TipoLigacao, GrupoTensao, ConsumoAgua, TipoAssinante };
QString FNomeTabelaComplemento(TTabelaComplemento tabela);

// The complement row stored for the entry.
struct TComplementoGravado {
  double aliqIcms = 0;
  QString classeConsumo, tipoLigacao, grupoTensao, tipoAssinante;
};

// The fields the confirmation checks, as typed.
struct TComplementoDigitado {
  double aliquotaIcms = 0;
  QString classeEnergia, tipoLigacao, grupoTensao, tipoAssinante21, tipoAssinante22, classeGas, classeAgua;
};

// Which field a refusal points at.
enum class TCampoComplemento {
  Nenhum, Aliquota, ClasseEnergia, TipoLigacao, GrupoTensao, TipoAssinante21, TipoAssinante22, ClasseGas, ClasseAgua
};

struct TRecusaComplemento {
  TCampoComplemento campo = TCampoComplemento::Nenhum;
  QString mensagem; // empty: accepted
  // An unknown code: the edit is cleared (its list loses the choice).
  bool limpaCampo = false;
  bool aceito() const { return mensagem.isEmpty(); }
};

class TComplementoNF {
public:
  explicit TComplementoNF(TConexaoBanco* conexao);

  // Reads the code tables, creates the record for the key (ProdMat "P" for an
  // entry of products, else "M") and, when the entry's stored model is the
  // model asked for, its stored complement.
  void PInicia(const QString& modelo, const TChaveNotaEntrada& chave, bool produtos);

  const QString& Modelo() const { return m_modelo; }
  const QString& ModeloGravado() const { return m_modeloGravado; }
  const std::optional<TComplementoGravado>& Gravado() const { return m_gravado; }
  const QMap<QString, QString>& Tabela(TTabelaComplemento tabela) const { return m_tabelas[int(tabela)]; }

  // The code padded with zeros to the width; whether the table has it. An
  // empty code is no code (false).
  static QString FCodigoPadronizado(const QString& codigo, int largura);
  bool FExisteCodigo(TTabelaComplemento tabela, const QString& codigo) const;

  // The rate check of a rate edit left with Enter; empty when 0 to 100.
  static QString FMensagemAliquota(double aliquota);
  // The confirmation: the rate, then the codes of the model's tab in order.
  // Accepted: the record takes the rate and the codes.
  TRecusaComplemento FValidaComplemento(const TComplementoDigitado& digitado);

  bool TemComplemento() const { return m_complemento != nullptr; }
  TCompDadosNF& Complemento() { return *m_complemento; }
  // The record, taken over by the caller.
  std::unique_ptr<TCompDadosNF> GetComplemento() { return std::move(m_complemento); }

private:
  TRecusaComplemento validaCodigo(TCampoComplemento campo, const QString& texto, int largura,
                                  TTabelaComplemento tabela, const char* emBranco, QString& aceito) const;

  TConexaoBanco* m_conexao;
  QString m_modelo, m_modeloGravado;
  std::optional<TComplementoGravado> m_gravado;
  QMap<QString, QString> m_tabelas[5];
  std::unique_ptr<TCompDadosNF> m_complemento;
};

} // namespace entmat
