#pragma once
// Letters to customers from the models of CADCARTA ("Modo texto"): each line
// of the model's text and footer with its "$" placeholders replaced for one
// customer. "Simples" letters take the customer's data only; "Cobrança"
// letters repeat every line holding a document placeholder once per marked
// document of the customer, with the late interest of each document and the
// customer's totals. A customer gets one letter, however its marked rows lie
// in the grid; the letters are composed once per print and e-mailed once,
// apart from drawing them.
#include "core/juros/UJurosAtraso.h"
#include <QDate>
#include <QList>
#include <QMap>
#include <QVariant>
#include <QString>
#include <QStringList>

class TConexaoBanco;

enum class TTipoCarta { Simples = 0, Cobranca = 1 };

// One row of the letters' grid as the letters read it.
struct TLinhaCarta {
  bool Marcado = false;
  QString CodCliente;
  // "Cobrança" only: the document.
  QString Vencimento; // dd/mm/yyyy
  QString TipoDocto;
  QString CodDocto;
  double Valor = 0;   // open value, in currency "01"
  QString Situacao;
  QString Empresa;
};

struct TCartaComposta {
  QString CodCliente;
  QString Email;      // CLIENTE.EMAIL, trimmed
  QStringList Linhas; // the letter's lines
  QStringList Rodape;
};

// The model: its text and footer.
struct TModeloCarta {
  QString CodCarta;
  QString Nome;
  QString Carta;
  QString Rodape;
  QString Corpo;
  QString RodapeGrafico;
};

class TComposicaoCartas {
public:
  TComposicaoCartas(TConexaoBanco* conexao, TTipoCarta tipo, const QDate& hoje, const QDate& dataMovimento,
                    const RegParamJuros& juros);

  // The letters of the marked rows, one per customer in the order of its
  // first marked row.
  QList<TCartaComposta> FCompoe(const TModeloCarta& modelo, const QList<TLinhaCarta>& linhas);

  // One line of the model for one customer (the customer read), as the
  // letter prints it: a document line once per marked document, the totals,
  // then the customer's data. Trailing blanks and line ends removed.
  QString FTrocaString(const QString& linha, const QString& codCliente, const QList<TLinhaCarta>& linhas);

  // "05 de março de 2026 ".
  static QString FDataExtenso(const QDate& data);
  // The models offered: PRODUTOINDISPONIVEL "0", by code.
  static QList<TModeloCarta> FModelos(TConexaoBanco* conexao);
  static bool FLeModelo(TConexaoBanco* conexao, const QString& codCarta, TModeloCarta& modelo);
  // True when the model's text holds a document variable (refused for "Simples").
  static bool FCartaTemVariaveis(TConexaoBanco* conexao, const QString& codCarta);
  // The e-mail of a letter: the body, a line end, a carriage return and the
  // letter, HTML-escaped, carriage returns as "<br>" and line feeds as "&nbsp;".
  static QString FTextoHtml(const QString& corpo, const TCartaComposta& carta);

private:
  bool FLeCliente(const QString& codCliente);
  QString FValorCliente(const QString& coluna) const;

  TConexaoBanco* m_cn;
  TTipoCarta m_tipo;
  QDate m_hoje, m_dataMovimento;
  RegParamJuros m_juros;
  QMap<QString, QVariant> m_cliente;
  QString m_cidade;
};

// "###,###,##0.00" as the letters' grid shows values.
QString FFormataValorCarta(double valor);

// Sends each letter once, subject "Carta ", to the customer's e-mail. False
// when a customer has no e-mail or a sending failed.
bool FEnviaCartasPorEmail(const QList<TCartaComposta>& cartas, const QString& corpo);
