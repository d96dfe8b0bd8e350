#pragma once
// The lists that carry a split ("rateio") of one or more instalments over
// pairs of cost centre and cash account between the windows that enter or
// liquidate documents and the split editor. They hold data only: nothing here
// reads or writes the database. Both lists own what is added to them.
#include <QString>
#include <memory>
#include <vector>

class TDocupag;

// One share of a split.
class TContaRateio {
public:
  QString CentroCusto; // cost-centre code (up to 7 characters)
  QString ContaCx;     // cash-account code, 7 digits without the display mask
  double Valor = 0;
};

// The shares of one document; frees its shares when freed.
class TListaContasRateio {
public:
  TListaContasRateio() = default;
  TListaContasRateio(const TListaContasRateio&) = delete;
  TListaContasRateio& operator=(const TListaContasRateio&) = delete;

  // Appends the share (the list takes it over) and returns its index.
  int Add(TContaRateio* conta);
  TContaRateio* GetItem(int indice) const { return m_itens.at(size_t(indice)).get(); }
  int Count() const { return int(m_itens.size()); }
  void Clear() { m_itens.clear(); }
  // Sum of the shares' values, unrounded; 0 for an empty list.
  double GetValorTotal() const;

private:
  std::vector<std::unique_ptr<TContaRateio>> m_itens;
};

// Kind of document taking part in a split.
enum TOrigemRateio : short { orNenhuma = 0, orPagar = 1, orReceber = 2, orDebito = 3, orCredito = 4 };

// The letter TIPOORIGEM of an origin ("P", "R", "D", "C"; empty for none) and back (0 when unknown).
QString FLetraOrigemRateio(int origem);
int FOrigemDaLetraRateio(const QString& letra);
// The kind of cash account (PCONTAS.DC) offered for an origin: "C" for
// receivables and credit entries, "D" otherwise.
QString FDcContaOrigemRateio(int origem);

// One document of a split with its shares; frees its shares when freed.
class TDadosDocRateio {
public:
  QString CodDocto;
  QString TipoDocto;
  QString CodEmpresa;
  QString CodAgente;    // supplier of a payable, customer of a receivable
  QString DtVencimento; // "dd/mm/yyyy", shown only
  QString Situacao;     // description of the document's situation ("Aberto"); may be empty
  short Origem = orNenhuma;
  double ValorParcela = 0; // the instalment's value to split, net of discount
  double Juros = 0;        // interest and fine
  TListaContasRateio Contas;
};

// The key by which a window finds its document in a list.
struct TChaveDocumento {
  QString CodDocto;
  QString TipoDocto;
  QString CodEmpresa;
  QString CodAgente;
};

// The documents of one split; frees its entries (and their shares) when freed.
class TListaDocsRateio {
public:
  TListaDocsRateio() = default;
  TListaDocsRateio(const TListaDocsRateio&) = delete;
  TListaDocsRateio& operator=(const TListaDocsRateio&) = delete;

  // Appends the entry (the list takes it over) and returns its index.
  int Add(TDadosDocRateio* doc);
  TDadosDocRateio* GetItem(int indice) const { return m_itens.at(size_t(indice)).get(); }
  int Count() const { return int(m_itens.size()); }
  void Clear() { m_itens.clear(); }
  // Index of the first entry with that branch, agent, document code and type
  // (exact, case-sensitive), or -1.
  int IndexOfChave(const TChaveDocumento& chave) const;
  // The same for a payable (its branch, supplier, document code and type).
  int IndexOfDocupag(const TDocupag& docupag) const;

private:
  std::vector<std::unique_ptr<TDadosDocRateio>> m_itens;
};
