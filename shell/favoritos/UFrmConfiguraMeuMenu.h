#pragma once
// "Opção de Menu": the user picks the menu items of his favourite menu and
// whether the sub-menus are sorted. Closing writes the choices (MEUMENU rows,
// CADUSUA.ORDENAMENU) in one transaction: committed on "&Ok"; otherwise,
// when favourites changed, only after "Deseja salvar as alterações?".
#include <QDialog>
#include <QList>
#include <memory>

namespace Ui { class TfrmConfiguraMeuMenu; }
class QListWidget;
class QMenuBar;
class TConexaoBanco;
struct TFolhaMenu;

class TfrmConfiguraMeuMenu : public QDialog {
  Q_OBJECT
public:
  TfrmConfiguraMeuMenu(const QString& usuario, const QString& sistema, QMenuBar* menu, TConexaoBanco* conexao,
                       QWidget* pai = nullptr);
  ~TfrmConfiguraMeuMenu() override;

  QListWidget* OpcaoMenu() const;
  // Fills the list and the ordering box from the database.
  void PCarregaOpcoes();
  void DesmarcarTodasClick();
  void BtCancelarClick();
  void OrdenarMenusClick(bool marcado);
  // False when the changes were dropped ("Não" to saving): the menu stays as it was.
  bool FReconstruirMenu() const { return m_reconstruir; }

public slots:
  void done(int resultado) override;

private:
  void grava(bool ok);

  std::unique_ptr<Ui::TfrmConfiguraMeuMenu> ui;
  QString m_usuario, m_sistema;
  QMenuBar* m_menu;
  TConexaoBanco* m_conexao;
  QList<QPair<QString, QString>> m_folhas; // component name, caption without "&"
  bool m_gravado = false;
  bool m_reconstruir = true;
  bool m_carregando = false;
};
