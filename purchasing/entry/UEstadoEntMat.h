#pragma once
// The state of the purchase entry window, held in one object that the window
// owns and that its rules and dialogs read and write (the option running, the
// entry on screen, the last key, the instalment buffers ...). Reached from
// outside through FEstadoEntMat() while an entry window is open.
#include <QString>
#include <QStringList>
#include "purchasing/entry/UParcelasEntMat.h"
#include <array>
#include <memory>

class TCompDadosNF;

struct TEstadoEntMat {
  // Header option: empty = idle, "I" inclusion, "A" alteration, "E" deletion, "C" consultation.
  QString Opcao;
  // Item option: empty, "I", "A", "E" or "CItens" while the items are consulted.
  QString OpcaoItens;
  // Code of the last key pressed (0 after its release); exit checks run on Enter (13).
  int UltimaTecla = 0;

  bool NotaCarregada = false;
  bool NotaAlteravel = false;
  bool NotaComItens = false;
  bool QuantidadeLiberada = true;
  bool TemTipoDoctosF = false;
  bool ImportouOcCompleta = false;
  bool ImportacaoOcAbandonada = false;
  bool ChaveInformada = false;
  bool ItensConsultados = false;
  bool NotasPesquisadas = false;
  bool CTeImportado = false;

  QString NumOrdAtual;          // 12 digits
  QString NumOrdNota;           // NUMORD of the entry shown
  QString TipoDoctoNota = QStringLiteral("NF");
  QString FormulaPrecoCusto;
  QString FormulaPrecoVenda;
  double AliqIcmEstado = 0;
  QStringList ChavesNFeVinculadas;

  // Handed to the expense split: "A" while the header is altered, and the
  // entry's key (supplier of 6 and number of 9).
  QString OpcaoRateio;
  QString ChaveRateio;

  // Loose instalments of the entry being edited and their snapshot as loaded.
  entmat::TParcelasEntMat Parcelas;
  entmat::TParcelasEntMat ParcelasCarregadas;

  // Kept from the row shown for the header save and the payables.
  QString CentroCustoCarregado;
  QString PrazoCarregado;
  double TotalCarregado = 0;
  QString ClienteDoFornecedor;
  int TipoDoCTe = 0;

  // Written by the header checks as their fields are accepted.
  QString EmissaoNota;       // "dd/mm/yyyy"
  QString EntradaNota;       // "dd/mm/yyyy"
  QString GeraLivrosOperacao; // CDOPERC.GeraLivros of the operation ("2": no fiscal books)
  QString ContaCaixaNota;    // 7 digits
  double TotalNfParcelas = 0; // the invoice total rounded to 2 decimals
  double TotalNfBrutoOc = 0;  // a purchase order's invoice total before its DescPerc share
  QString ChaveAnterior;     // the access key as it was when opened for change
  // The utility-bill complement given at the header confirmation.
  std::shared_ptr<TCompDadosNF> ComplementoNF;
  double ReducaoBaseIcms = 0;
  double ValorCreditoIcms = 0;
  double AliqIcmsSt = 0;   // the ST rate of an imported CT-e
};
