#pragma once
// "Configuração de Impressão" of optical prescriptions: in settings mode it
// edits the saved choices (PARAIMPRECEITA); in print mode it applies them
// (showing itself only when none is saved), builds the list to print and
// runs one of the four prints.
#include <QDialog>
#include <functional>
#include <memory>
#include "optics/receitas/UReceita.h"

namespace Ui { class TFormConfigImpressaoReceita; }
class TConexaoBanco;
class TParaimpreceita;
class TdmImprimeReceitas;

// A marked row of the prescription window's selection table.
struct TSelecaoReceita {
  bool Marcado = false;
  QString CodEmpresa, CodReceita, NroVenda;
};

// Which print ran, with the list it was given (for the callers and tests).
enum class TTipoImpressaoReceita { ParcialTexto, ParcialGrafica, TotalTexto, TotalGrafica };

class TFormConfigImpressaoReceita : public QDialog {
  Q_OBJECT
public:
  TFormConfigImpressaoReceita(TConexaoBanco* conexao, QWidget* pai = nullptr);
  ~TFormConfigImpressaoReceita() override;

  // 1 print mode, 0 settings mode.
  int Modo = 0;
  // Settings mode: the saved row into the controls, then shown modally.
  void PConfigura();
  // Print mode. `selecao` may be null (no selection table).
  void PImprimeReceitas(TConexaoBanco* conexao, const TColReceitas& receitas, bool vigilancia,
                        const QList<TSelecaoReceita>* selecao, const QString& codCliente,
                        const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido);

  // The form radio group preset by the caller (and possibly disabled).
  void PPresetForma(bool total, bool habilitado);

  // The print runner; by default the print data module's prints.
  using TImpressor = std::function<void(TTipoImpressaoReceita, const TColReceitas&, bool vigilancia)>;
  // A runner given here replaces the module's prints (the tests watch what would print).
  void setImpressor(TImpressor impressor)
  {
    m_impressor = std::move(impressor);
    m_impressorPadrao = false;
  }

  // The partial and total lists (copies doubled for the partial one).
  static TColReceitas FListaParcial(const TColReceitas& receitas, const QList<TSelecaoReceita>* selecao,
                                    bool duasCopias);
  TColReceitas FListaTotal(const TColReceitas& receitas, const QList<TSelecaoReceita>* selecao,
                           const QString& codEmpresa, const QString& codPedido) const;

  void BtOkClick();
  void BtLimparClick();

protected:
  void showEvent(QShowEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  void PLeParaControles(const TParaimpreceita& p);
  bool FGrava();
  std::unique_ptr<Ui::TFormConfigImpressaoReceita> ui;
  TConexaoBanco* m_conexao;
  std::unique_ptr<TParaimpreceita> m_modelo;
  TImpressor m_impressor;
  bool m_impressorPadrao = true;
};
